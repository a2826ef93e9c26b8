#include "core/io/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Outcome { Written, Failed, InPlace };

bool writeAllAt(int fd, const char* data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Copies what `from` holds over the start of `to`, byte for byte at the same
// offsets; neither file's position moves. The number of bytes, -1 on failure.
qint64 copyContents(int from, int to)
{
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), size_t(buffer.size()), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            return at;
        if (!writeAllAt(to, buffer.constData(), got, at))
            return -1;
        at += got;
    }
}

// The new text over the old one from its start, the rest cut off: the inode,
// and with it the owner, group, mode and every link, stays.
bool overwrite(int fd, const std::function<bool(QIODevice&)>& write)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    off_t length = -1;
    {
        // Gone before the caller puts the old text back: closing it flushes
        // what its buffer still holds.
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return false;
        if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError)
            return false;
        length = ::lseek(fd, 0, SEEK_CUR);
    }
    return length >= 0 && ::ftruncate(fd, length) == 0 && ::fsync(fd) == 0;
}

// A new private file beside the document, named after it (hidden, cut short
// so that the whole still fits in a file name) with a random ending. It has
// its name from the start: a copy that only got one at the end would be gone
// with a crash in the middle of the write. -1 when none can be made.
int createCopy(const QFileInfo& document, QString& copyPath)
{
    QString name = document.fileName();
    if (name.size() > 64) {
        name.truncate(64);
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    const QString stem =
        document.absolutePath() + QStringLiteral("/.") + name + QStringLiteral(".old-");
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        QString candidate = stem;
        for (int i = 0; i < 6; ++i)
            candidate += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            copyPath = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void removeCopy(int fd, const QString& copyPath, const QString& directory)
{
    ::close(fd);
    ::unlink(QFile::encodeName(copyPath).constData());
    syncDirectory(directory);
}

bool writeInPlace(const QString& path, const std::function<bool(QIODevice&)>& write,
                  QString* keptCopy)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    const QFileInfo document(path);
    const QString directory = document.absolutePath();
    // Until the old text is whole in the copy, the file is not touched.
    QString copyPath;
    const int copy = createCopy(document, copyPath);
    if (copy < 0)
        return false;
    const qint64 length = copyContents(fd, copy);
    if (length < 0 || ::fsync(copy) != 0) {
        removeCopy(copy, copyPath, directory);
        return false;
    }
    syncDirectory(directory);

    const bool written = overwrite(fd, write);
    if (written || (copyContents(copy, fd) == length && ::ftruncate(fd, length) == 0 &&
                    ::fsync(fd) == 0)) {
        removeCopy(copy, copyPath, directory);
        return written;
    }
    // The file holds neither text whole: the old one is in the copy alone.
    ::close(copy);
    if (keptCopy)
        *keptCopy = copyPath;
    return false;
}

// A new file gets the saver's owner and group (or the directory's group); it
// is given the old file's where they differ. InPlace when the saver may not
// give them.
Outcome keepOwner(int fd, const struct stat& old)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return Outcome::Failed;
    if (st.st_uid == old.st_uid && st.st_gid == old.st_gid)
        return Outcome::Written;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // EINVAL: an id that means nothing here (outside a user namespace's map).
        return errno == EPERM || errno == EINVAL ? Outcome::InPlace : Outcome::Failed;
    }
    // A change of owner clears the set-id bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? Outcome::Written : Outcome::Failed;
}

Outcome replaceThroughNewFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                              const struct stat* old)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::Failed;
    if (old) {
        const Outcome owner = keepOwner(file.handle(), *old);
        if (owner != Outcome::Written) {
            file.cancelWriting();
            return owner;
        }
    }
    // commit() flushes the buffer's last bytes itself but forgets a failure
    // there: on a full disk a small file would be committed empty.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return Outcome::Failed;
    }
    if (!file.commit())
        return Outcome::Failed;
    syncDirectory(QFileInfo(path).absolutePath());
    return Outcome::Written;
}

}  // namespace

bool replaceFileWith(const QString& path, const std::function<bool(QIODevice&)>& write,
                     QString* keptCopy)
{
    if (keptCopy)
        keptCopy->clear();
    struct stat old;
    const bool replacing =
        ::lstat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    // A new file would take this name from the other links.
    if (replacing && old.st_nlink > 1)
        return writeInPlace(path, write, keptCopy);
    switch (replaceThroughNewFile(path, write, replacing ? &old : nullptr)) {
    case Outcome::Written:
        return true;
    case Outcome::Failed:
        return false;
    case Outcome::InPlace:
        return writeInPlace(path, write, keptCopy);
    }
    return false;
}

void syncDirectory(const QString& directory)
{
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
