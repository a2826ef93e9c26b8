/*
 * Moves text and bytes between memory and the program's own files. Loads go through readOwnFile,
 * and saves pass a callback to writeOwnFileWith, which has it fill a temporary file. The
 * callback's answer decides whether that file takes the place of the old one.
 */
#include "core/io/OwnFiles.h"

#include "core/io/GuardedFiles.h"
#include "core/screen/EditSurface.h"
#include "core/text/TextWriter.h"

FileResult readOwnFile(const QString& path, QString& text)
{
    // Far above any page's text; only a file that never ends is refused.
    constexpr qint64 kLimit = qint64(8) << 30;
    const GuardedRead read = readOwnBytes(path, kLimit);
    if (read.ok())
        text = QString::fromUtf8(read.bytes);
    return read.result;
}

FileResult writeOwnFileWith(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // These files only live while the program runs, so unlike documents they
    // are not forced to disk.
    return replaceOwnFile(path, write, false, false);
}

FileResult writeOwnBytes(const QString& path, const QByteArray& bytes)
{
    // A short or failed write gives a count other than the full size, so the callback returns
    // false and the old file stays.
    return writeOwnFileWith(path,
                            [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

FileResult writeOwnFile(const QString& path, const QString& text)
{
    return writeOwnFileWith(
        path,
        [&text](QIODevice& file) {
            TextWriter writer(file, LineEnding::LF);
            writer.write(text);
            return writer.finish();
        });
}

FileResult loadOwnFile(EditSurface& surface, const QString& path)
{
    QString content;
    const FileResult read = readOwnFile(path, content);
    // Set only after a complete read, so a missing or foreign file does not blank the page.
    if (read.ok())
        surface.setText(content);
    return read;
}

FileResult saveOwnFile(const EditSurface& surface, const QString& path)
{
    return writeOwnFileWith(
        path,
        [&surface](QIODevice& file) {
            TextWriter writer(file, LineEnding::LF);
            // All pieces go through the same writer in turn, with no need to join the page into
            // one string first.
            surface.forEachPiece([&writer](QStringView piece) { writer.write(piece); });
            return writer.finish();
        });
}
