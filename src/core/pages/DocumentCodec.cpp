#include "core/pages/DocumentCodec.h"

#include "core/io/Charsets.h"
#include "core/io/CharsetPrescan.h"
#include "core/io/EncodingGuess.h"
#include "core/io/GuardedFiles.h"
#include "core/io/LegacyCodec.h"
#include "core/io/SafeWrite.h"
#include "core/screen/EditSurface.h"
#include "core/text/ReferenceContexts.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <functional>
#include <vector>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

bool startsWith(const QByteArray& bytes, const char* prefix, qsizetype size)
{
    return bytes.size() >= size && std::memcmp(bytes.constData(), prefix, size_t(size)) == 0;
}

// Code unit by code unit, so lone surrogates stay as they are. An odd last
// byte is read as if the file ended with one more zero byte: nothing is lost,
// and saving writes the original bytes followed by that zero.
QString decodeUtf16(const char* data, qsizetype size, bool littleEndian)
{
    const qsizetype units = size / 2;
    const bool odd = size % 2 != 0;
    QString text(units + (odd ? 1 : 0), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    if (littleEndian)
        qFromLittleEndian<quint16>(data, units, out);
    else
        qFromBigEndian<quint16>(data, units, out);
    if (odd) {
        const char16_t last = uchar(data[size - 1]);
        out[units] = littleEndian ? last : char16_t(last << 8);
    }
    return text;
}

// Whether the text holds a carriage return or a paragraph separator: the
// breaks of a text without either are all LF.
bool holdsCrOrParagraph(QStringView text)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(short('\r'));
    const __m128i paragraph = _mm_set1_epi16(short(0x2029));
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, paragraph));
        if (_mm_movemask_epi8(hit) != 0)
            return true;
        p += 8;
    }
#endif
    for (; p < end; ++p) {
        if (*p == u'\r' || *p == 0x2029)
            return true;
    }
    return false;
}

// Counts the line breaks and turns each one into '\n', in place (the text only
// gets shorter). When they do not all end alike, `mixed` gets each one's ending.
LineEnding normalizeLineBreaks(QString& text, std::vector<LineEnding>& mixed)
{
    qsizetype crlf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;
    if (!holdsCrOrParagraph(text)) {
        lf = QStringView(text).count(u'\n');
    } else {
        const qsizetype n = text.size();
        char16_t* p = reinterpret_cast<char16_t*>(text.data());
        qsizetype w = 0;
        qsizetype breaks = 0;
        LineEnding first = LineEnding::LF;  // of the first break
        bool alike = true;
        const auto broke = [&](LineEnding ending) {
            if (alike) {
                if (breaks == 0) {
                    first = ending;
                } else if (ending != first) {
                    alike = false;
                    mixed.assign(size_t(breaks), first);
                }
            }
            if (!alike)
                mixed.push_back(ending);
            ++breaks;
        };
        for (qsizetype r = 0; r < n; ++r) {
            const char16_t c = p[r];
            if (c == u'\r') {
                if (r + 1 < n && p[r + 1] == u'\n') {
                    ++crlf;
                    ++r;
                    broke(LineEnding::CRLF);
                } else {
                    ++cr;
                    broke(LineEnding::CR);
                }
                p[w++] = u'\n';
            } else if (c == 0x2029) {
                broke(LineEnding::Paragraph);
                p[w++] = u'\n';
            } else {
                if (c == u'\n') {
                    ++lf;
                    broke(LineEnding::LF);
                }
                p[w++] = c;
            }
        }
        text.truncate(w);
        // Paragraph separators alone: the document's ending is still LF.
        if (alike && breaks > 0 && first == LineEnding::Paragraph)
            mixed.assign(size_t(breaks), first);
    }
    return mostUsedEnding(crlf, lf, cr);
}

// Break i as `endings[i]`.
QString withLineEndings(const QString& text, const std::vector<LineEnding>& endings)
{
    qsizetype crlf = 0;
    for (const LineEnding e : endings)
        crlf += e == LineEnding::CRLF ? 1 : 0;
    QString out(text.size() + crlf, Qt::Uninitialized);
    char16_t* w = reinterpret_cast<char16_t*>(out.data());
    size_t next = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c != u'\n') {
            *w++ = c;
            continue;
        }
        const LineEnding e = endings[next++];
        if (e == LineEnding::Paragraph) {
            *w++ = 0x2029;
            continue;
        }
        if (e != LineEnding::LF)
            *w++ = u'\r';
        if (e != LineEnding::CR)
            *w++ = u'\n';
    }
    return out;
}

// After a save the layout written is the one to keep to: it is what opening
// the file again would find.
void settle(DocumentFormat& format, std::vector<quint64> lineHashes,
            std::vector<LineEnding> endings)
{
    qsizetype count[4] = {0, 0, 0, 0};
    for (const LineEnding e : endings)
        ++count[int(e)];
    const int kinds = (count[0] > 0) + (count[1] > 0) + (count[2] > 0);
    if (kinds > 1 || count[int(LineEnding::Paragraph)] > 0) {
        format.lineEnding = mostUsedEnding(count[int(LineEnding::CRLF)],
                                           count[int(LineEnding::LF)],
                                           count[int(LineEnding::CR)]);
        format.mixed = std::make_shared<const MixedEndings>(
            MixedEndings{std::move(lineHashes), std::move(endings)});
        return;
    }
    if (kinds == 1)
        format.lineEnding = endings.front();
    format.mixed.reset();
}

QString withLineEnding(const QString& text, LineEnding ending)
{
    switch (ending) {
    case LineEnding::LF:
        return text;
    case LineEnding::CR: {
        QString out = text;
        out.replace(u'\n', u'\r');
        return out;
    }
    case LineEnding::Paragraph: {
        QString out = text;
        out.replace(u'\n', QChar::ParagraphSeparator);
        return out;
    }
    case LineEnding::CRLF:
        break;
    }
    const qsizetype breaks = QStringView(text).count(u'\n');
    if (breaks == 0)
        return text;
    QString out(text.size() + breaks, Qt::Uninitialized);
    char16_t* w = reinterpret_cast<char16_t*>(out.data());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\n')
            *w++ = u'\r';
        *w++ = c;
    }
    return out;
}

QByteArray encodeUtf16(const QString& text, bool littleEndian, bool oddByte)
{
    // The half code unit a file ended in is written back as the one byte it was,
    // as long as the text still ends in the character it became.
    if (oddByte && !text.isEmpty()) {
        const char16_t last = text.back().unicode();
        const bool fits = littleEndian ? last <= 0xFF : (last & 0xFF) == 0;
        if (fits) {
            QByteArray out = encodeUtf16(text.chopped(1), littleEndian, false);
            out.append(char(littleEndian ? last : last >> 8));
            return out;
        }
    }
    QByteArray out(2 + 2 * text.size(), Qt::Uninitialized);
    char* p = out.data();
    if (littleEndian) {
        p[0] = '\xFF';
        p[1] = '\xFE';
        qToLittleEndian<quint16>(text.constData(), text.size(), p + 2);
    } else {
        p[0] = '\xFE';
        p[1] = '\xFF';
        qToBigEndian<quint16>(text.constData(), text.size(), p + 2);
    }
    return out;
}

// The offset in the page's text of offset `at` in the same text with its line
// endings written out: each CR LF was one '\n'.
qsizetype textOffset(QStringView lines, qsizetype at)
{
    qsizetype pairs = 0;
    for (qsizetype k = 0; k + 1 < at; ++k)
        pairs += lines[k] == u'\r' && lines[k + 1] == u'\n' ? 1 : 0;
    return at - pairs;
}

// The body of a file in `encoding`, as it comes back on save.
void decodeIn(TextEncoding encoding, QByteArrayView body, DecodedDocument& document)
{
    document.format.encoding = encoding;
    if (encoding == TextEncoding::Windows1252) {
        document.text = decodeWindows1252(body);
        return;
    }
    if ((encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom) && isValidUtf8(body)) {
        document.text = decodeUtf8(body);
        return;
    }
    LegacyText legacy = decodeLegacy(encoding, body);
    document.text = std::move(legacy.text);
    document.invalidBytes = legacy.invalidBytes;
    document.format.rawBytes = legacy.rawBytes;
}

// The body of a UTF-16 file, after its byte order mark.
void decodeUtf16In(QByteArrayView body, bool little, DecodedDocument& document)
{
    document.format.encoding = little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
    document.text = decodeUtf16(body.data(), body.size(), little);
    // A last byte read as a line break would leave by the line ending.
    document.format.oddByte =
        body.size() % 2 != 0 && (!little || (body.back() != '\r' && body.back() != '\n'));
}

// Neither a BOM nor a declaration: valid UTF-8, else the detector's guess when
// every byte is a character in it, else Windows-1252.
void decodeUndeclared(QByteArrayView bytes, DecodedDocument& document)
{
    if (isValidUtf8(bytes)) {
        decodeIn(TextEncoding::Utf8, bytes, document);
        return;
    }
    const std::optional<TextEncoding> guess = guessEncoding(bytes);
    if (guess && isLegacyEncoding(*guess)) {
        LegacyText legacy = decodeLegacy(*guess, bytes);
        if (legacy.invalidBytes == 0) {
            document.format.encoding = *guess;
            document.text = std::move(legacy.text);
            document.format.rawBytes = legacy.rawBytes;
            return;
        }
    }
    decodeIn(TextEncoding::Windows1252, bytes, document);
}

using Replace = std::function<FileResult(const QString&, const std::function<bool(QIODevice&)>&)>;

// The file a path finally names, following symbolic links (also one whose
// target does not exist yet, so that the link still points at the document
// afterwards). Empty for a loop of links.
QString finalTarget(const QString& path)
{
    QString current = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return {};
}

// Replaces the file a path names through a temporary file beside it. Written in
// place of a link, the new file would cut the link off: the link's target is
// replaced instead.
FileResult replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                       QString* keptCopy)
{
    if (keptCopy)
        keptCopy->clear();
    const QString target = finalTarget(path);
    if (target.isEmpty())
        return FileResult::fromErrno(ELOOP);
    return replaceFileWith(target, write, keptCopy);
}

Replace replacingFile(QString* keptCopy)
{
    return [keptCopy](const QString& path, const std::function<bool(QIODevice&)>& write) {
        return replaceFile(path, write, keptCopy);
    };
}

}  // namespace

namespace {

// The line ending most lines use, every break made '\n', and each line's own
// ending kept where they differ.
void settleLineEndings(DecodedDocument& document)
{
    std::vector<LineEnding> mixed;
    document.format.lineEnding = normalizeLineBreaks(document.text, mixed);
    if (!mixed.empty()) {
        LineHasher lines(LineHasher::Breaks::Newline);
        lines.add(document.text);
        document.format.mixed =
            std::make_shared<const MixedEndings>(MixedEndings{lines.finish(), std::move(mixed)});
    }
}

}  // namespace

DecodedDocument decodeDocument(const QByteArray& bytes)
{
    DecodedDocument document;
    const QByteArrayView all(bytes);

    if (startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        decodeIn(TextEncoding::Utf8Bom, all.sliced(3), document);
    } else if (startsWith(bytes, "\xFF\xFE", 2)) {
        decodeUtf16In(all.sliced(2), true, document);
    } else if (startsWith(bytes, "\xFE\xFF", 2)) {
        decodeUtf16In(all.sliced(2), false, document);
    } else if (const DeclaredCharset declared = declaredCharset(all); declared.found()) {
        decodeIn(*declaredEncoding(declared.label), all, document);
    } else {
        decodeUndeclared(all, document);
    }
    settleLineEndings(document);
    return document;
}

DecodedDocument decodeDocumentAs(const QByteArray& bytes, TextEncoding encoding)
{
    DecodedDocument document;
    const QByteArrayView all(bytes);
    const bool little = encoding == TextEncoding::Utf16LE;
    if (little || encoding == TextEncoding::Utf16BE) {
        // The byte order mark is written back on save, so one is skipped here.
        const bool marked = startsWith(bytes, little ? "\xFF\xFE" : "\xFE\xFF", 2);
        decodeUtf16In(marked ? all.sliced(2) : all, little, document);
    } else if ((encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom) &&
               startsWith(bytes, "\xEF\xBB\xBF", 3)) {
        decodeIn(TextEncoding::Utf8Bom, all.sliced(3), document);
    } else {
        decodeIn(encoding == TextEncoding::Utf8Bom ? TextEncoding::Utf8 : encoding, all, document);
    }
    settleLineEndings(document);
    return document;
}

QByteArray encodeDocument(const QString& text, DocumentFormat& format, qsizetype* unheldAt)
{
    if (unheldAt)
        *unheldAt = -1;
    // The caller's format changes only with a text that could be written.
    DocumentFormat settled = format;
    QString lines;
    if (format.mixed) {
        LineHasher hasher(LineHasher::Breaks::Newline);
        hasher.add(text);
        std::vector<quint64> hashes = hasher.finish();
        std::vector<LineEnding> endings = endingsFor(*format.mixed, hashes, format.lineEnding);
        lines = withLineEndings(text, endings);
        settle(settled, std::move(hashes), std::move(endings));
    } else {
        lines = withLineEnding(text, format.lineEnding);
    }
    std::vector<qsizetype> unheld;
    QByteArray out;
    switch (format.encoding) {
    case TextEncoding::Utf8:
        out = format.rawBytes ? encodeLegacy(format.encoding, lines, true, unheld) : lines.toUtf8();
        break;
    case TextEncoding::Utf8Bom: {
        const QByteArray body =
            format.rawBytes ? encodeLegacy(format.encoding, lines, true, unheld) : lines.toUtf8();
        out.reserve(kUtf8Bom.size() + body.size());
        out.append(kUtf8Bom).append(body);
        break;
    }
    case TextEncoding::Utf16LE:
        out = encodeUtf16(lines, true, format.oddByte);
        break;
    case TextEncoding::Utf16BE:
        out = encodeUtf16(lines, false, format.oddByte);
        break;
    case TextEncoding::Windows1252:
        out = encodeWindows1252(lines, unheld);
        break;
    default:
        out = encodeLegacy(format.encoding, lines, format.rawBytes, unheld);
        break;
    }
    // References stand for the characters only where HTML reads them.
    if (!unheld.empty()) {
        if (const qsizetype at = firstUnreferenced(lines, unheld); at >= 0) {
            if (unheldAt)
                *unheldAt = textOffset(lines, at);
            return {};
        }
    }
    format = settled;
    return out;
}

namespace {

FileResult decodeRead(const GuardedRead& read, DecodedDocument& document,
                      std::optional<TextEncoding> chosen = std::nullopt)
{
    if (!read.ok())
        return read.result;
    document = chosen ? decodeDocumentAs(read.bytes, *chosen) : decodeDocument(read.bytes);
    document.stamp = read.stamp;
    return read.result;
}

FileResult writeTextWith(const Replace& replace, const QString& path, const QString& text,
                         DocumentFormat& format, qsizetype* unheldAt)
{
    // The caller's format changes only with a file that was really written.
    DocumentFormat written = format;
    qsizetype at = -1;
    const QByteArray bytes = encodeDocument(text, written, &at);
    if (unheldAt)
        *unheldAt = at;
    if (at >= 0)
        return FileResult::unheld();
    const FileResult result =
        replace(path, [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
    if (result.ok())
        format = written;
    return result;
}

// The page in Windows-1252 or a legacy encoding a piece at a time, never
// copied whole. False when the encoding lacks a character of it: whether a
// reference may stand for it is seen in the whole text.
bool encodePieces(const EditSurface& page, const DocumentFormat& format,
                  std::vector<QByteArray>& out)
{
    std::vector<qsizetype> unheld;
    if (format.encoding == TextEncoding::Windows1252) {
        const QByteArrayView ending = format.lineEnding == LineEnding::CRLF ? QByteArrayView("\r\n")
                                      : format.lineEnding == LineEnding::CR ? QByteArrayView("\r")
                                                                            : QByteArrayView("\n");
        out.assign(1, QByteArray());
        out[0].reserve(page.length() + page.length() / 16 + 64);
        page.forEachPiece([&](QStringView piece) { appendWindows1252(piece, 0, out[0], unheld, ending); });
        return unheld.empty();
    }
    // A page's pieces end its blocks in paragraph separators; the ones that
    // hold any, or all of a page whose lines end otherwise than in LF, are
    // written out here first.
    std::vector<QStringView> pieces;
    std::deque<QString> written;
    page.forEachPiece([&](QStringView piece) {
        const bool blocks = piece.contains(QChar::ParagraphSeparator);
        if (format.lineEnding == LineEnding::LF && !blocks) {
            pieces.push_back(piece);
            return;
        }
        QString lines = piece.toString();
        if (blocks)
            lines.replace(QChar::ParagraphSeparator, u'\n');
        written.push_back(withLineEnding(lines, format.lineEnding));
        pieces.push_back(written.back());
    });
    return encodeLegacyPieces(format.encoding, pieces, out);
}

FileResult writePageWith(const Replace& replace, const QString& path, const EditSurface& page,
                         DocumentFormat& format, qsizetype* unheldAt)
{
    if (unheldAt)
        *unheldAt = -1;
    const bool legacy =
        format.encoding == TextEncoding::Windows1252 || isLegacyEncoding(format.encoding);
    if (legacy && !format.mixed && !format.rawBytes) {
        std::vector<QByteArray> parts;
        if (encodePieces(page, format, parts)) {
            return replace(path, [&parts](QIODevice& file) {
                return std::all_of(parts.begin(), parts.end(), [&file](const QByteArray& bytes) {
                    return file.write(bytes) == bytes.size();
                });
            });
        }
    }
    if ((format.encoding != TextEncoding::Utf8 && format.encoding != TextEncoding::Utf8Bom) ||
        format.rawBytes)
        return writeTextWith(replace, path, page.text(), format, unheldAt);
    const QByteArrayView prefix =
        format.encoding == TextEncoding::Utf8Bom ? QByteArrayView(kUtf8Bom) : QByteArrayView();
    if (!format.mixed) {
        return replace(path, [&page, &format, prefix](QIODevice& file) {
            TextWriter writer(file, format.lineEnding, prefix, TextWriter::WriteBack::Early);
            page.forEachPiece([&writer](QStringView piece) { writer.write(piece); });
            return writer.finish();
        });
    }
    // The lines are looked at once to know each break's ending, then written.
    LineHasher hasher(LineHasher::Breaks::NewlineOrParagraph);
    page.forEachPiece([&hasher](QStringView piece) { hasher.add(piece); });
    std::vector<quint64> hashes = hasher.finish();
    std::vector<LineEnding> endings = endingsFor(*format.mixed, hashes, format.lineEnding);
    const FileResult written = replace(path, [&](QIODevice& file) {
        TextWriter writer(file, endings, format.lineEnding, prefix, TextWriter::WriteBack::Early);
        page.forEachPiece([&writer](QStringView piece) { writer.write(piece); });
        return writer.finish();
    });
    if (written.ok())
        settle(format, std::move(hashes), std::move(endings));
    return written;
}

FileResult replaceOwn(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    return replaceOwnFile(path, write, true, true);
}

}  // namespace

FileResult readDocument(const QString& path, DecodedDocument& document)
{
    return decodeRead(readRegularBytes(path, kDocumentLimit), document);
}

FileResult readDocumentAs(const QString& path, TextEncoding encoding, DecodedDocument& document)
{
    return decodeRead(readRegularBytes(path, kDocumentLimit), document, encoding);
}

FileResult readOwnDocument(const QString& path, DecodedDocument& document)
{
    return decodeRead(readOwnBytes(path, kDocumentLimit), document);
}

FileResult writeDocument(const QString& path, const QString& text, DocumentFormat& format,
                         QString* keptCopy, qsizetype* unheldAt)
{
    return writeTextWith(replacingFile(keptCopy), path, text, format, unheldAt);
}

FileResult writeDocument(const QString& path, const EditSurface& page, DocumentFormat& format,
                         QString* keptCopy, qsizetype* unheldAt)
{
    return writePageWith(replacingFile(keptCopy), path, page, format, unheldAt);
}

FileResult writeOwnDocument(const QString& path, const EditSurface& page, DocumentFormat& format)
{
    return writePageWith(replaceOwn, path, page, format, nullptr);
}

QString formatCaption(const DocumentFormat& format)
{
    QString ending;
    switch (format.lineEnding) {
    case LineEnding::LF: ending = QStringLiteral("LF"); break;
    case LineEnding::CRLF: ending = QStringLiteral("CR LF"); break;
    case LineEnding::CR: ending = QStringLiteral("CR"); break;
    case LineEnding::Paragraph: ending = QStringLiteral("paragraph separators"); break;
    }
    return encodingCaption(format.encoding) + QStringLiteral(", ") + (format.mixed ? QStringLiteral("mostly ") : QString()) +
           ending;
}
