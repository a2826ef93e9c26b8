#include "core/io/SafeWrite.h"

#include "core/io/DirectWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The errno of a call that failed, read before anything else can change it.
FileResult lastError()
{
    return FileResult::fromErrno(errno);
}

FileResult writeAllAt(int fd, const char* data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        // Nothing written and no error: the device took no more.
        if (n == 0)
            return FileResult::fromErrno(EIO);
        data += n;
        size -= n;
        offset += n;
    }
    return FileResult::done();
}

// Copies what `from` holds over the start of `to`, byte for byte at the same
// offsets; neither file's position moves. `length` is the number of bytes.
FileResult copyContents(int from, int to, qint64& length)
{
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), size_t(buffer.size()), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return lastError();
        if (got == 0) {
            length = at;
            return FileResult::done();
        }
        if (const FileResult written = writeAllAt(to, buffer.constData(), got, at); !written.ok())
            return written;
        at += got;
    }
}

// Cuts the file to `length` and syncs it.
FileResult settleAt(int fd, off_t length)
{
    if (::ftruncate(fd, length) != 0 || ::fsync(fd) != 0)
        return lastError();
    return FileResult::done();
}

// What `write` puts into the open document, each write checked as it goes.
FileResult writeTo(int fd, const std::function<bool(QIODevice&)>& write)
{
    return DirectWriter::writeWith(fd, write, DirectWriter::WriteBack::Early);
}

// The new text over the old one from its start, the rest cut off: the inode,
// and with it the owner, group, mode and every link, stays.
FileResult overwrite(int fd, const std::function<bool(QIODevice&)>& write)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return lastError();
    if (const FileResult written = writeTo(fd, write); !written.ok())
        return written;
    const off_t length = ::lseek(fd, 0, SEEK_CUR);
    if (length < 0)
        return lastError();
    return settleAt(fd, length);
}

// A new private file beside the document, named after it (hidden, cut short
// so that the whole still fits in a file name) with a random ending. It has
// its name from the start: a copy that only got one at the end would be gone
// with a crash in the middle of the write. -1 when none can be made, and
// `why` says why.
int createCopy(const QFileInfo& document, QString& copyPath, FileResult& why)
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
            break;
    }
    why = lastError();
    return -1;
}

void removeCopy(int fd, const QString& copyPath, const QString& directory)
{
    ::close(fd);
    ::unlink(QFile::encodeName(copyPath).constData());
    syncDirectory(directory);
}

FileResult writeInPlace(const QString& path, const std::function<bool(QIODevice&)>& write,
                        QString* keptCopy)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return lastError();
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    const QFileInfo document(path);
    const QString directory = document.absolutePath();
    // Until the old text is whole in the copy, the file is not touched.
    QString copyPath;
    FileResult why;
    const int copy = createCopy(document, copyPath, why);
    if (copy < 0)
        return why;
    qint64 length = 0;
    why = copyContents(fd, copy, length);
    if (why.ok() && ::fsync(copy) != 0)
        why = lastError();
    if (!why.ok()) {
        removeCopy(copy, copyPath, directory);
        return why;
    }
    syncDirectory(directory);

    const FileResult written = overwrite(fd, write);
    qint64 back = -1;
    if (written.ok() || (copyContents(copy, fd, back).ok() && back == length &&
                         settleAt(fd, off_t(length)).ok())) {
        removeCopy(copy, copyPath, directory);
        return written;
    }
    // The file holds neither text whole: the old one is in the copy alone.
    ::close(copy);
    if (keptCopy)
        *keptCopy = copyPath;
    return written;
}

// What a write through a new file came to; InPlace: the saver may not give
// the new file the old one's owner or group.
struct Outcome {
    FileResult result;
    bool inPlace = false;
};

// A new file gets the saver's owner and group (or the directory's group); it
// is given the old file's where they differ.
Outcome keepOwner(int fd, const struct stat& old)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return {lastError()};
    if (st.st_uid == old.st_uid && st.st_gid == old.st_gid)
        return {};
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // EINVAL: an id that means nothing here (outside a user namespace's map).
        if (errno == EPERM || errno == EINVAL)
            return {FileResult(), true};
        return {lastError()};
    }
    // A change of owner clears the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return {lastError()};
    return {};
}

Outcome replaceThroughNewFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                              const struct stat* old)
{
    // A file there that this editor may not write is not replaced. The new
    // file's own check would word it "not writable", which says less than
    // this call, and would ask as the real user with every capability it may
    // take up rather than as the editor stands.
    if (old && ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0)
        return {lastError()};
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return {FileResult::fromDevice(file)};
    if (old) {
        const Outcome owner = keepOwner(file.handle(), *old);
        if (owner.inPlace || !owner.result.ok()) {
            file.cancelWriting();
            return owner;
        }
    }
    // Written past the new file's buffer, each write checked, and synced
    // here: commit() would forget a failure of either.
    FileResult written = writeTo(file.handle(), write);
    if (written.ok() && ::fsync(file.handle()) != 0)
        written = lastError();
    if (!written.ok()) {
        file.cancelWriting();
        return {written};
    }
    if (!file.commit())
        return {FileResult::fromDevice(file)};
    syncDirectory(QFileInfo(path).absolutePath());
    return {};
}

}  // namespace

FileResult replaceFileWith(const QString& path, const std::function<bool(QIODevice&)>& write,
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
    const Outcome outcome = replaceThroughNewFile(path, write, replacing ? &old : nullptr);
    if (outcome.inPlace)
        return writeInPlace(path, write, keptCopy);
    return outcome.result;
}

void syncDirectory(const QString& directory)
{
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
