#include "core/io/DirectoryLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// Short against a read or a write of the file, which is all a holder does.
constexpr std::chrono::milliseconds kRetryEvery{5};

}  // namespace

DirectoryLock::DirectoryLock(const QString& directory, std::chrono::milliseconds patience)
{
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno == EINTR)
            continue;
        // Anything but a lock held elsewhere (no flock on this filesystem:
        // EINVAL, ENOLCK, EOPNOTSUPP) will not pass by waiting.
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(kRetryEvery);
    }
    ::close(fd);
}

DirectoryLock::~DirectoryLock()
{
    if (fd_ < 0)
        return;
    // Released at once, even when a child forked meanwhile shares the descriptor.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}
