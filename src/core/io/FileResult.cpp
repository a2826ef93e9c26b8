/*
 * Turns what a failed file call leaves behind, be it an error number, a Qt file's message or a
 * st_mode, into a kind to branch on and words to show. One table of error numbers serves both
 * lookups, by number and by message, so the two agree on the kind. None of the factories here
 * yields Done, and about() puts the file's name before the words.
 */
#include "core/io/FileResult.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

using Kind = FileResult::Kind;

// The error numbers whose kind is more than an I/O error; a Qt file's words
// are told apart by them too, as Qt words an error as qt_error_string() does.
constexpr struct {
    int error;
    Kind kind;
} kKinds[] = {
    {ENOENT, Kind::Missing},     {ENOTDIR, Kind::Missing},  {EISDIR, Kind::NotRegular},
    {ENXIO, Kind::NotRegular},   {EFBIG, Kind::TooLarge},   {EOVERFLOW, Kind::TooLarge},
    {EACCES, Kind::Denied},      {EPERM, Kind::Denied},     {ENOSPC, Kind::NoSpace},
    {EDQUOT, Kind::NoSpace},     {EROFS, Kind::ReadOnly},
};

Kind kindOf(int error)
{
    for (const auto& k : kKinds) {
        if (k.error == error)
            return k.kind;
    }
    // Numbers outside the table, such as EIO, end here, so the result is never Done.
    return Kind::IoError;
}

}  // namespace

// GuardedRead starts out as fromErrno(0) and relies on that being a failure until a read replaces
// it.
FileResult FileResult::fromErrno(int error)
{
    // A failure the call did not number is still a failure.
    if (error == 0)
        error = EIO;
    return FileResult(kindOf(error), qt_error_string(error));
}

FileResult FileResult::fromDevice(const QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError)
        return fromErrno(EIO);
    const QString text = file.errorString();
    // The message is compared whole: "No space left on device" equals the words for ENOSPC and
    // gives NoSpace, while wording of Qt's own matches no row and stays an IoError with its text
    // kept.
    for (const auto& k : kKinds) {
        if (text == qt_error_string(k.error))
            return FileResult(k.kind, text);
    }
    return FileResult(Kind::IoError, text);
}

FileResult FileResult::foreign()
{
    return FileResult(Kind::Foreign, QStringLiteral("not a plain file of yours"));
}

FileResult FileResult::tooLarge()
{
    return FileResult(Kind::TooLarge, qt_error_string(EFBIG));
}

FileResult FileResult::unheld()
{
    return FileResult(Kind::Unheld,
                      QStringLiteral("The encoding cannot hold some characters of the page"));
}

FileResult FileResult::notRegular(unsigned mode)
{
    QString text;
    if (S_ISDIR(mode))
        text = qt_error_string(EISDIR);
    else if (S_ISFIFO(mode))
        text = QStringLiteral("Is a pipe");
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        text = QStringLiteral("Is a device");
    else if (S_ISSOCK(mode))
        text = QStringLiteral("Is a socket");
    else
        text = QStringLiteral("Not a regular file");
    return FileResult(Kind::NotRegular, text);
}

QString FileResult::about(const QString& path) const
{
    if (ok())
        return QString();
    const QString name = QFileInfo(path).fileName();
    // A path that ends in a slash, such as "/tmp/", has an empty file name, so the words then
    // stand alone without a stray ": ".
    return name.isEmpty() ? text_ : name + QStringLiteral(": ") + text_;
}
