/*
 * Builds the stamps used to compare files, from a name or from an open descriptor, through one
 * conversion so that both kinds compare equal for the same unchanged file.
 */
#include "core/io/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace {
FileStamp fromStat(const struct stat& st)
{
    FileStamp stamp;
    stamp.size = st.st_size;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    return stamp;
}
}  // namespace

FileStamp stampOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return fromStat(st);
}

FileStamp stampOfOpen(int fd)
{
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return {};
    return fromStat(st);
}
