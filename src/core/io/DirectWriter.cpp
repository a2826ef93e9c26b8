/*
 * Sends each write directly to a descriptor that it uses but never closes, looping until the
 * system has taken all the bytes. The first failure stays in result_ and makes later writes fail
 * at once. writeWith can therefore return that error in place of the bare false from its callback.
 */
#include "core/io/DirectWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

DirectWriter::DirectWriter(int fd, WriteBack writeBack) : fd_(fd), writeBack_(writeBack)
{
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

FileResult DirectWriter::writeWith(int fd, const std::function<bool(QIODevice&)>& write,
                                  WriteBack writeBack)
{
    DirectWriter file(fd, writeBack);
    if (write(file))
        return FileResult::done();
    return file.result().ok() ? FileResult::fromErrno(EIO) : file.result();
}

qint64 DirectWriter::readData(char*, qint64)
{
    return -1;
}

qint64 DirectWriter::writeData(const char* data, qint64 size)
{
    if (!result_.ok())
        return -1;
    qint64 written = 0;
    // If 60 of 100 bytes are taken, the next pass offers the other 40 from offset 60.
    while (written < size) {
        const ssize_t n = ::write(fd_, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Nothing taken and no error: the file takes no more.
            result_ = FileResult::fromErrno(n < 0 ? errno : EIO);
            setErrorString(result_.text());
            return -1;
        }
        written += n;
    }
#if defined(Q_OS_LINUX)
    if (writeBack_ == WriteBack::Early)
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return written;
}
