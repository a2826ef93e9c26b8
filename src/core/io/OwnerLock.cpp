#include "core/io/OwnerLock.h"

#include <QByteArray>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder's own lock covers its first byte.
struct flock folderRange(short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    return range;
}

// Whether an open file description other than `folderFd`'s holds the
// folder. A filesystem without such locks says no.
bool heldByAnother(int folderFd)
{
    struct flock range = folderRange(F_WRLCK);
    return ::fcntl(folderFd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

void holdFolder(int folderFd)
{
    struct flock range = folderRange(F_RDLCK);
    ::fcntl(folderFd, F_OFD_SETLK, &range);
}

// Who holds the lock, for a person who looks: the form other lock files use.
// Written through a descriptor of its own, closed at once: the lock is held
// read-only, so that nothing keeps the filesystem from being made read-only.
void writeOwner(int held, const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat a, b;
    if (::fstat(fd, &a) == 0 && ::fstat(held, &b) == 0 && sameFile(a, b) && ::ftruncate(fd, 0) == 0) {
        const QByteArray text = QByteArray::number(qint64(::getpid())) + "\nTagloom\n" +
                                QSysInfo::machineHostName().toUtf8() + '\n';
        (void)!::write(fd, text.constData(), size_t(text.size()));
    }
    ::close(fd);
}

struct Opened {
    OwnerLock::Status status = OwnerLock::Status::Failed;
    int fd = -1;
    bool stale = false;
    int error = 0;
};

// Opens and locks the lock file at `path`.
Opened lockFile(const QByteArray& path, bool create)
{
    Opened out;
    // Removed by an owner that ended between our open and our lock: again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        struct stat before;
        const bool there = ::lstat(path.constData(), &before) == 0;
        if (there && (!S_ISREG(before.st_mode) || before.st_uid != ::geteuid())) {
            out.status = OwnerLock::Status::Foreign;
            return out;
        }
        const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
        int fd = ::open(path.constData(), flags, 0600);
        if (fd < 0) {
            if (errno == ELOOP) {
                out.status = OwnerLock::Status::Foreign;
                return out;
            }
            out.error = errno;
            return out;
        }
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            ::close(fd);
            out.status = OwnerLock::Status::Foreign;
            return out;
        }
        int locked = ::flock(fd, LOCK_EX | LOCK_NB);
        if (locked != 0 && errno != EWOULDBLOCK) {
            // Some network filesystems lock only a file open for writing.
            const int writable = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            struct stat w;
            if (writable >= 0 && ::fstat(writable, &w) == 0 && sameFile(w, st)) {
                ::close(fd);
                fd = writable;
                locked = ::flock(fd, LOCK_EX | LOCK_NB);
            } else if (writable >= 0) {
                ::close(writable);
            }
        }
        if (locked != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            out.status = OwnerLock::Status::Held;
            return out;
        }
        struct stat now;
        if (::lstat(path.constData(), &now) == 0 && sameFile(now, st)) {
            out.status = OwnerLock::Status::Taken;
            out.fd = fd;
            out.stale = there && sameFile(before, st);
            return out;
        }
        ::close(fd);
    }
    out.error = EAGAIN;
    return out;
}

}  // namespace

QString OwnerLock::lockPath(const QString& folder)
{
    return folder + QStringLiteral("tglm.lock");
}

OwnerLock::OwnerLock(const QString& folder, int fd, int folderFd)
    : folder_(folder), fd_(fd), folderFd_(folderFd)
{
}

OwnerLock::Result OwnerLock::take(const QString& folder, bool create)
{
    Result result;
    const int folderFd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        result.error = errno;
        return result;
    }
    // Its owner runs, even if its lock file was taken away.
    if (heldByAnother(folderFd)) {
        ::close(folderFd);
        result.status = Status::Held;
        return result;
    }
    const Opened opened = lockFile(encoded(lockPath(folder)), create);
    if (opened.status != Status::Taken) {
        ::close(folderFd);
        result.status = opened.status;
        result.error = opened.error;
        return result;
    }
    holdFolder(folderFd);
    writeOwner(opened.fd, encoded(lockPath(folder)));
    result.status = Status::Taken;
    result.stale = opened.stale;
    result.lock.reset(new OwnerLock(folder, opened.fd, folderFd));
    return result;
}

OwnerLock::~OwnerLock()
{
    if (!leaveFile_ && check() == State::Held)
        ::unlink(encoded(lockPath(folder_)).constData());
    ::close(fd_);
    ::close(folderFd_);
}

OwnerLock::State OwnerLock::check() const
{
    struct stat held, there;
    if (::fstat(folderFd_, &held) != 0 || ::stat(encoded(folder_).constData(), &there) != 0 ||
        !sameFile(held, there))
        return State::FolderGone;
    if (::fstat(fd_, &held) != 0 || ::lstat(encoded(lockPath(folder_)).constData(), &there) != 0 ||
        !sameFile(held, there))
        return State::FileGone;
    return State::Held;
}

bool OwnerLock::putBack()
{
    const State state = check();
    if (state == State::Held)
        return true;
    int folderFd = folderFd_;
    if (state == State::FolderGone) {
        folderFd = ::open(encoded(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFd < 0)
            return false;
    }
    // Our own lock on the folder, through the same description, does not count.
    if (heldByAnother(folderFd)) {
        if (folderFd != folderFd_)
            ::close(folderFd);
        return false;
    }
    const Opened opened = lockFile(encoded(lockPath(folder_)), true);
    if (opened.status != Status::Taken) {
        if (folderFd != folderFd_)
            ::close(folderFd);
        return false;
    }
    if (folderFd != folderFd_) {
        ::close(folderFd_);
        folderFd_ = folderFd;
        holdFolder(folderFd_);
    }
    ::close(fd_);
    fd_ = opened.fd;
    writeOwner(fd_, encoded(lockPath(folder_)));
    return true;
}
