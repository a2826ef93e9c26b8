#include "core/io/OwnFiles.h"

#include "core/io/GuardedFiles.h"
#include "core/screen/EditSurface.h"
#include "core/text/TextWriter.h"

bool readOwnFile(const QString& path, QString& text)
{
    // Far above any page's text; only a file that never ends is refused.
    constexpr qint64 kLimit = qint64(8) << 30;
    const GuardedRead read = readOwnBytes(path, kLimit);
    if (!read.ok())
        return false;
    text = QString::fromUtf8(read.bytes);
    return true;
}

bool writeOwnFileWith(const QString& path, const std::function<bool(QIODevice&)>& write,
                      QString* why)
{
    // These files only live while the program runs, so unlike documents they
    // are not forced to disk.
    return replaceOwnFile(path, write, false, false, why) == GuardedWrite::Written;
}

bool writeOwnBytes(const QString& path, const QByteArray& bytes, QString* why)
{
    return writeOwnFileWith(
        path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); }, why);
}

bool writeOwnFile(const QString& path, const QString& text, QString* why)
{
    return writeOwnFileWith(
        path,
        [&text](QIODevice& file) {
            TextWriter writer(file, LineEnding::LF);
            writer.write(text);
            return writer.finish();
        },
        why);
}

bool loadOwnFile(EditSurface& surface, const QString& path)
{
    QString content;
    if (!readOwnFile(path, content))
        return false;
    surface.setText(content);
    return true;
}

bool saveOwnFile(const EditSurface& surface, const QString& path, QString* why)
{
    return writeOwnFileWith(
        path,
        [&surface](QIODevice& file) {
            TextWriter writer(file, LineEnding::LF);
            surface.forEachPiece([&writer](QStringView piece) { writer.write(piece); });
            return writer.finish();
        },
        why);
}
