#pragma once

#include "core/io/FileResult.h"
#include "core/io/FileStamp.h"
#include "core/io/TextEncoding.h"
#include "core/text/MixedEndings.h"
#include "core/text/TextWriter.h"

#include <QByteArray>
#include <QString>

#include <memory>

class EditSurface;

// How a document's bytes are laid out, detected on load and used again on save,
// so that a document saved unchanged is byte-identical.
struct DocumentFormat {
    DocumentFormat() = default;
    DocumentFormat(TextEncoding encoding, LineEnding lineEnding, bool oddByte = false)
        : encoding(encoding), lineEnding(lineEnding), oddByte(oddByte)
    {
    }

    TextEncoding encoding = TextEncoding::Utf8;  // new documents: UTF-8 without BOM, LF
    // The ending most lines use: all of them, unless `mixed` says otherwise.
    LineEnding lineEnding = LineEnding::LF;
    // A UTF-16 file that ended in half a code unit: its last byte came in as a
    // character of its own and goes out as that one byte again.
    bool oddByte = false;
    // The text holds raw-byte marks (RawBytes.h) for bytes that were no
    // character in the encoding: a save writes them back as those bytes.
    bool rawBytes = false;
    // Each line's ending, for a document whose lines do not all end alike
    // (none for the rest). Shared by the copies of the format, never changed:
    // a save puts a new one in its place.
    std::shared_ptr<const MixedEndings> mixed;
    friend bool operator==(const DocumentFormat& a, const DocumentFormat& b)
    {
        return a.encoding == b.encoding && a.lineEnding == b.lineEnding &&
               a.oddByte == b.oddByte && a.rawBytes == b.rawBytes &&
               (a.mixed == b.mixed || (a.mixed && b.mixed && *a.mixed == *b.mixed));
    }
};

// How the page is kept, for a person: "Shift_JIS, CR LF", "UTF-8 with BOM,
// LF", "windows-1252, mostly LF" where lines end in more than one way.
QString formatCaption(const DocumentFormat& format);

struct DecodedDocument {
    QString text;  // line breaks as '\n'
    DocumentFormat format;
    FileStamp stamp;  // of the file as it was read
    // Bytes that are no character in the encoding, kept as raw-byte marks:
    // the window says once that the file holds such bytes.
    qsizetype invalidBytes = 0;
};

// The encoding as a browser settles it: a BOM (UTF-8, UTF-16 LE/BE); else the
// charset the page declares in its first 1024 bytes; else valid UTF-8; else
// the statistical detector's guess, when the bytes hold no sequence invalid
// in it; else Windows-1252, every one of the 256 byte values mapped to a
// character and back. Bytes that are no character in the encoding come in as
// raw-byte marks, and every byte comes back on save as it was. The line ending is
// the one most lines use (CRLF, LF or CR), and where lines end in more than one
// way, each line's own is kept too; every line break becomes '\n'. A paragraph
// separator (U+2029) is a line break as the page shows it, kept as a line's own.
DecodedDocument decodeDocument(const QByteArray& bytes);
// The same bytes read in `encoding`, as the person chose it: the document's
// own declaration and a guess do not count, a byte order mark of that
// encoding is skipped (UTF-16 is saved with one).
DecodedDocument decodeDocumentAs(const QByteArray& bytes, TextEncoding encoding);

// The text in `format`. A character the encoding cannot hold is written as a
// numeric character reference ("&#x4E2D;") where HTML reads one as the
// character (text, attribute values). Where it would not (a script, a style, a
// comment, a name), nothing is written: the result is empty and `unheldAt`,
// when given, gets the offset of the first such character (-1 otherwise).
// Where lines end in more than one way, each line still there unchanged keeps
// its own ending and the others get the one most lines use; `format` then
// holds the endings written.
QByteArray encodeDocument(const QString& text, DocumentFormat& format,
                          qsizetype* unheldAt = nullptr);

// The largest document read; a larger one is refused unread (TooLarge).
constexpr qint64 kDocumentLimit = qint64(2) << 30;

// Whole-file reading. Fails when the file cannot be opened or read, is no
// regular file (a pipe, a device, a folder) or is larger than kDocumentLimit.
FileResult readDocument(const QString& path, DecodedDocument& document);
// The same, read in the encoding the person chose (decodeDocumentAs).
FileResult readDocumentAs(const QString& path, TextEncoding encoding, DecodedDocument& document);
// The same for a file of the program's own (the template): never through a
// link, never another user's file.
FileResult readOwnDocument(const QString& path, DecodedDocument& document);

// Replaces the file through a temporary file (permissions kept, a symbolic link
// written through to its target); the old file whole when it fails. A text the
// encoding cannot hold (see encodeDocument) is not written: the result is
// Unheld, and `unheldAt`, when given, says where.
// A file with more than one link, or another owner or group, is written in
// place after a copy of it is made beside it (see replaceFileWith): when even
// putting the old text back failed, `keptCopy` names the copy that holds it,
// and is empty otherwise.
FileResult writeDocument(const QString& path, const QString& text, DocumentFormat& format,
                         QString* keptCopy = nullptr, qsizetype* unheldAt = nullptr);
// The same for the text of a page. A UTF-8 document is written straight from
// the page, a piece at a time, never copied whole.
FileResult writeDocument(const QString& path, const EditSurface& page, DocumentFormat& format,
                         QString* keptCopy = nullptr, qsizetype* unheldAt = nullptr);
// The same for a file of the program's own: a link standing there is
// replaced, not written through, and another user's file is left alone.
FileResult writeOwnDocument(const QString& path, const EditSurface& page, DocumentFormat& format);
