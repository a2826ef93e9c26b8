#include "core/OwnFiles.h"

#include "core/TextWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

bool readOwnFile(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

bool writeOwnFileWith(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // A temporary file beside the target, renamed over it: a failed write
    // leaves the old file. These files only live while the program runs, so
    // unlike documents they are not forced to disk.
    QTemporaryFile file(QFileInfo(path).absolutePath() + QStringLiteral("/.tagloom-XXXXXX"));
    if (!file.open())
        return false;
    if (!write(file) || !file.flush())
        return false;
    file.close();
    if (file.error() != QFileDevice::NoError)
        return false;
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error)
        return false;
    file.setAutoRemove(false);
    return true;
}

bool writeOwnFile(const QString& path, const QString& text)
{
    return writeOwnFileWith(path, [&text](QIODevice& file) {
        TextWriter writer(file, LineEnding::LF);
        writer.write(text);
        return writer.finish();
    });
}
