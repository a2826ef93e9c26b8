/*
 * Reads, replaces and removes files only after checking what really stands at the path. Reads open
 * the file first and then examine the descriptor, so the file checked is the file read, and all of
 * them end in readOpen, which enforces the size limit. Replacement writes a temporary file in the
 * same directory, checks the target before and after writing, and renames only when each earlier
 * step has succeeded.
 */
#include "core/io/GuardedFiles.h"

#include "core/io/DirectWriter.h"
#include "core/io/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ours(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

GuardedRead failed(FileResult result)
{
    GuardedRead read;
    read.result = std::move(result);
    return read;
}

// Reads the open file to its end, failing past `limit` bytes: a file may grow
// while it is read.
GuardedRead readOpen(int fd, qint64 limit)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failed(FileResult::fromErrno(errno));
    if (!S_ISREG(st.st_mode))
        return failed(FileResult::notRegular(st.st_mode));
    if (st.st_size > limit)
        return failed(FileResult::tooLarge());
    GuardedRead result;
    result.stamp = stampOfOpen(fd);
    // One byte more than the size, so a file that did not grow needs no resize: 10 bytes read into
    // 11 leave room for the read that returns 0 at the end.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit)
                return failed(FileResult::tooLarge());
            // Grows by half plus 4096, but never past limit + 1, the one extra byte that proves
            // the file too long. A full buffer of 101 bytes becomes 101 + 50 + 4096 = 4247 if the
            // limit allows it.
            bytes.resize(std::min<qint64>(limit + 1, have + have / 2 + 4096));
        }
        const ssize_t got = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failed(FileResult::fromErrno(errno));
        if (got == 0)
            break;
        have += got;
    }
    if (have > limit)
        return failed(FileResult::tooLarge());
    bytes.truncate(have);
    result.bytes = std::move(bytes);
    result.result = FileResult::done();
    return result;
}

GuardedRead readWith(const QString& path, int flags, bool mustBeOurs, qint64 limit)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0) {
        // A link where no link may be.
        if (errno == ELOOP && (flags & O_NOFOLLOW))
            return failed(FileResult::foreign());
        return failed(FileResult::fromErrno(errno));
    }
    struct stat st;
    if (mustBeOurs && ::fstat(fd, &st) != 0) {
        // Saved first, since close may change errno.
        const int error = errno;
        ::close(fd);
        return failed(FileResult::fromErrno(error));
    }
    if (mustBeOurs && !ours(st)) {
        ::close(fd);
        return failed(FileResult::foreign());
    }
    // Only a regular file is read on, and reading one never waits.
    GuardedRead result = readOpen(fd, limit);
    ::close(fd);
    return result;
}

mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OwnStatus ownStatus(const QString& path)
{
    struct stat st;
    // A path that cannot be examined for another reason, such as a denied folder, counts as
    // foreign, so it is neither replaced nor removed.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? OwnStatus::Missing : OwnStatus::Foreign;
    return ours(st) ? OwnStatus::Ours : OwnStatus::Foreign;
}

GuardedRead readOwnBytes(const QString& path, qint64 limit)
{
    return readWith(path, O_NOFOLLOW, true, limit);
}

GuardedRead readOwnOpen(int fd, qint64 limit)
{
    // The descriptor keeps its position between calls, so without this a second read would start
    // at the end and return nothing.
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return failed(FileResult::fromErrno(errno));
    return readOpen(fd, limit);
}

GuardedRead readRegularBytes(const QString& path, qint64 limit)
{
    return readWith(path, 0, false, limit);
}

FileResult replaceOwnFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                          bool durable, bool keepMode)
{
    if (ownStatus(path) == OwnStatus::Foreign)
        return FileResult::foreign();
    const QString directory = QFileInfo(path).absolutePath();
    QTemporaryFile file(directory + QStringLiteral("/.tagloom.new-XXXXXX"));
    if (!file.open())
        return FileResult::fromDevice(file);
    if (keepMode) {
        struct stat st;
        const bool replacing = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
        ::fchmod(file.handle(), replacing ? st.st_mode & 07777 : newFileMode());
    }
    // Written past the file's buffer, so that a failing write says why.
    if (const FileResult written = DirectWriter::writeWith(file.handle(), write); !written.ok())
        return written;
    // Synced before the rename, so that after a crash the name does not lead to contents that
    // never reached the disk.
    if (durable && ::fsync(file.handle()) != 0)
        return FileResult::fromErrno(errno);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return FileResult::fromDevice(file);
    // Looked at again: something may have been planted while we wrote.
    if (ownStatus(path) == OwnStatus::Foreign)
        return FileResult::foreign();
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0)
        return FileResult::fromErrno(errno);
    // The file now bears its final name and is no longer temporary. Returns before this point
    // leave auto-removal on, which cleans up the unfinished file.
    file.setAutoRemove(false);
    if (durable)
        syncDirectory(directory);
    return FileResult::done();
}

bool removeOwnFile(const QString& path)
{
    switch (ownStatus(path)) {
    case OwnStatus::Missing:
        return true;
    case OwnStatus::Foreign:
        return false;
    case OwnStatus::Ours:
        break;
    }
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}
