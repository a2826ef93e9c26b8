/*
 * Owns one read-only descriptor, and through it keeps a file's contents reachable after its name
 * is gone. open accepts only a regular file of the current user, and an fd_ of -1 means closed,
 * the state that failed opens, moves and close leave behind. Reads start from the beginning each
 * time, while standsAt compares the descriptor with whatever a path names now.
 */
#include "core/io/HeldFile.h"

#include "core/io/GuardedFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {
// Far above any page's text; only a file that never ends is refused.
constexpr qint64 kLimit = qint64(8) << 30;
}

HeldFile::~HeldFile()
{
    close();
}

HeldFile::HeldFile(HeldFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept
{
    if (this != &other) {
        close();
        // The file held until now is closed first, or its descriptor would leak; the other object
        // is left closed, so only one of them closes this one.
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

HeldFile HeldFile::open(const QString& path, FileResult* why)
{
    HeldFile held;
    // The object returned is still closed here, as fd_ is set only after all checks pass. Until
    // then, each failing path closes the raw descriptor itself.
    const auto failed = [why, &held](const FileResult& result) {
        if (why)
            *why = result;
        return std::move(held);
    };
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(errno == ELOOP ? FileResult::foreign() : FileResult::fromErrno(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const FileResult result = FileResult::fromErrno(errno);
        ::close(fd);
        return failed(result);
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return failed(FileResult::foreign());
    }
    held.fd_ = fd;
    return held;
}

qint64 HeldFile::size() const
{
    struct stat st;
    return isOpen() && ::fstat(fd_, &st) == 0 ? qint64(st.st_size) : 0;
}

FileResult HeldFile::readBytes(QByteArray& bytes) const
{
    if (!isOpen())
        return FileResult::fromErrno(EBADF);
    GuardedRead read = readOwnOpen(fd_, kLimit);
    // On failure the caller's bytes stay as they were.
    if (read.ok())
        bytes = std::move(read.bytes);
    return read.result;
}

FileResult HeldFile::read(QString& text) const
{
    QByteArray bytes;
    const FileResult read = readBytes(bytes);
    if (read.ok())
        text = QString::fromUtf8(bytes);
    return read;
}

bool HeldFile::standsAt(const QString& path) const
{
    // Device and inode together identify a file, and an open descriptor keeps its inode from being
    // reused. lstat makes a symbolic link to the held file count as a different one.
    struct stat held, there;
    return isOpen() && ::fstat(fd_, &held) == 0 &&
           ::lstat(QFile::encodeName(path).constData(), &there) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

void HeldFile::removeFrom(const QString& path)
{
    if (standsAt(path))
        ::unlink(QFile::encodeName(path).constData());
    close();
}

void HeldFile::close()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}
