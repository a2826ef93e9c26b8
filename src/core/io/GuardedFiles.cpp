#include "core/io/GuardedFiles.h"

#include "core/io/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ours(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// Reads the open file to its end, failing past `limit` bytes: a file may grow
// while it is read.
GuardedRead readOpen(int fd, qint64 limit)
{
    GuardedRead result;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return result;
    if (!S_ISREG(st.st_mode)) {
        result.status = GuardedRead::Foreign;
        return result;
    }
    if (st.st_size > limit) {
        result.status = GuardedRead::TooLarge;
        return result;
    }
    result.stamp = stampOfOpen(fd);
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit) {
                result.status = GuardedRead::TooLarge;
                return result;
            }
            bytes.resize(std::min<qint64>(limit + 1, have + have / 2 + 4096));
        }
        const ssize_t got = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return result;
        if (got == 0)
            break;
        have += got;
    }
    if (have > limit) {
        result.status = GuardedRead::TooLarge;
        return result;
    }
    bytes.truncate(have);
    result.bytes = std::move(bytes);
    result.status = GuardedRead::Read;
    return result;
}

GuardedRead readWith(const QString& path, int flags, bool mustBeOurs, qint64 limit)
{
    GuardedRead result;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            result.status = GuardedRead::Missing;
        else if (errno == ELOOP && (flags & O_NOFOLLOW))
            result.status = GuardedRead::Foreign;
        return result;
    }
    struct stat st;
    if (mustBeOurs && (::fstat(fd, &st) != 0 || !ours(st))) {
        ::close(fd);
        result.status = GuardedRead::Foreign;
        return result;
    }
    // Only a regular file gets this far, and reading one never waits.
    result = readOpen(fd, limit);
    ::close(fd);
    return result;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OwnStatus ownStatus(const QString& path)
{
    struct stat st;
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
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return GuardedRead{};
    return readOpen(fd, limit);
}

GuardedRead readRegularBytes(const QString& path, qint64 limit)
{
    return readWith(path, 0, false, limit);
}

GuardedWrite replaceOwnFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                            bool durable, bool keepMode, QString* why)
{
    const auto failed = [why](const QString& reason) {
        if (why)
            *why = reason;
        return GuardedWrite::Failed;
    };
    if (ownStatus(path) == OwnStatus::Foreign)
        return GuardedWrite::Foreign;
    const QString directory = QFileInfo(path).absolutePath();
    QTemporaryFile file(directory + QStringLiteral("/.tagloom.new-XXXXXX"));
    if (!file.open())
        return failed(file.errorString());
    if (keepMode) {
        struct stat st;
        const bool replacing = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
        ::fchmod(file.handle(), replacing ? st.st_mode & 07777 : newFileMode());
    }
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError)
        return failed(file.error() != QFileDevice::NoError ? file.errorString() : QString());
    if (durable && ::fsync(file.handle()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    // Looked at again: something may have been planted while we wrote.
    if (ownStatus(path) == OwnStatus::Foreign)
        return GuardedWrite::Foreign;
    if (::rename(QFile::encodeName(file.fileName()).constData(),
                 QFile::encodeName(path).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    if (durable)
        syncDirectory(directory);
    return GuardedWrite::Written;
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
