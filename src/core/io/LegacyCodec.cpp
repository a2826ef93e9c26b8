#include "core/io/LegacyCodec.h"

#include "core/io/RawBytes.h"

#include <QVarLengthArray>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

using Converter = std::unique_ptr<UConverter, LegacyEncoder::Closer>;

const char* converterName(TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8Bom)
        return "UTF-8";
    return icuConverterName(encoding);
}

// Whether the converter carries a state from one character to the next
// (the escape sequences of ISO-2022-JP): then no character can be looked at
// on its own.
bool stateful(TextEncoding encoding)
{
    return encoding == TextEncoding::Iso2022Jp;
}

// Each byte of a sequence that is no character becomes a raw-byte mark.
void markBytes(const void* context, UConverterToUnicodeArgs* args, const char* codeUnits,
               int32_t length, UConverterCallbackReason reason, UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR)
        return;
    *static_cast<qsizetype*>(const_cast<void*>(context)) += length;
    // In one write: once the target is full, a second one would be dropped.
    QVarLengthArray<char16_t, 64> marks(2 * qsizetype(length));
    char16_t* w = marks.data();
    for (int32_t i = 0; i < length; ++i)
        putRawByte(w, uchar(codeUnits[i]));
    *err = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, reinterpret_cast<const UChar*>(marks.data()), 2 * length, 0, err);
}

struct Unheld {
    const UChar* base = nullptr;  // of the piece being converted
    qsizetype offset = 0;         // the piece's offset in the whole text
    std::vector<qsizetype>* found = nullptr;
};

// A character the encoding lacks goes out as a numeric character reference.
void writeReference(const void* context, UConverterFromUnicodeArgs* args, const UChar*,
                    int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
                    UErrorCode* err)
{
    if (reason > UCNV_IRREGULAR)
        return;
    const auto* unheld = static_cast<const Unheld*>(context);
    unheld->found->push_back(qsizetype(args->source - unheld->base) - length + unheld->offset);
    char ascii[16];
    const int n = std::snprintf(ascii, sizeof ascii, "&#x%X;", unsigned(codePoint));
    UChar reference[16];
    for (int i = 0; i < n; ++i)
        reference[i] = UChar(ascii[i]);
    const UChar* source = reference;
    *err = U_ZERO_ERROR;
    ucnv_cbFromUWriteUChars(args, &source, reference + n, 0, err);
}

Converter open(TextEncoding encoding)
{
    UErrorCode err = U_ZERO_ERROR;
    Converter c(ucnv_open(converterName(encoding), &err));
    if (U_FAILURE(err))
        c.reset();
    return c;
}

// The whole of `bytes` through the converter, from its initial state.
QString decodeAll(UConverter* c, QByteArrayView bytes, qsizetype& invalid)
{
    ucnv_resetToUnicode(c);
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setToUCallBack(c, markBytes, &invalid, nullptr, nullptr, &err);
    // One unit a byte is the most a page needs but for marks: grown when short.
    QString text(bytes.size() + 16, Qt::Uninitialized);
    const char* source = bytes.data();
    const char* const sourceLimit = source + bytes.size();
    qsizetype written = 0;
    for (;;) {
        UChar* target = reinterpret_cast<UChar*>(text.data()) + written;
        UChar* const targetLimit = reinterpret_cast<UChar*>(text.data()) + text.size();
        err = U_ZERO_ERROR;
        ucnv_toUnicode(c, &target, targetLimit, &source, sourceLimit, nullptr, true, &err);
        written = target - reinterpret_cast<UChar*>(text.data());
        if (err != U_BUFFER_OVERFLOW_ERROR)
            break;
        text.resize(text.size() + text.size() / 2 + 64);
    }
    text.truncate(written);
    return text;
}

// Writes `piece` (at `offset` in the whole text) to `out` from `written` on.
void encodePiece(UConverter* c, QStringView piece, qsizetype offset, bool flush, QByteArray& out,
                 qsizetype& written, std::vector<qsizetype>& unheld)
{
    static const UChar kNothing = 0;
    Unheld context{piece.isEmpty() ? &kNothing : reinterpret_cast<const UChar*>(piece.utf16()),
                   offset, &unheld};
    UErrorCode err = U_ZERO_ERROR;
    ucnv_setFromUCallBack(c, writeReference, &context, nullptr, nullptr, &err);
    const UChar* source = context.base;
    const UChar* const sourceLimit = source + piece.size();
    for (;;) {
        char* target = out.data() + written;
        err = U_ZERO_ERROR;
        ucnv_fromUnicode(c, &target, out.data() + out.size(), &source, sourceLimit, nullptr, flush,
                         &err);
        written = target - out.data();
        if (err != U_BUFFER_OVERFLOW_ERROR)
            break;
        out.resize(out.size() + out.size() / 2 + 64);
    }
}

// Writes `text` (at `offset` in the whole text), each raw-byte mark as its
// byte when `rawBytes`; `flush` ends the converter's state at its end.
void appendText(UConverter* c, QStringView text, qsizetype offset, bool rawBytes, bool flush,
                QByteArray& out, qsizetype& written, std::vector<qsizetype>& unheld)
{
    qsizetype from = 0;
    if (rawBytes) {
        for (qsizetype tag = text.indexOf(QChar(kRawByteTag)); tag >= 0;
             tag = text.indexOf(QChar(kRawByteTag), tag + 1)) {
            const int byte = rawByteEndingAt(text, tag);
            if (byte < 0 || tag - 1 < from)
                continue;
            encodePiece(c, text.sliced(from, tag - 1 - from), offset + from, false, out, written,
                        unheld);
            if (written >= out.size())
                out.resize(out.size() + 64);
            out[written++] = char(byte);
            from = tag + 1;
        }
    }
    encodePiece(c, text.sliced(from), offset + from, flush, out, written, unheld);
}

qsizetype bytesFor(UConverter* c, qsizetype units)
{
    return units * std::min<qsizetype>(ucnv_getMaxCharSize(c), 2) + 64;
}

QByteArray encodeAll(UConverter* c, QStringView text, bool rawBytes, std::vector<qsizetype>& unheld)
{
    ucnv_resetFromUnicode(c);
    QByteArray out(bytesFor(c, text.size()), Qt::Uninitialized);
    qsizetype written = 0;
    appendText(c, text, 0, rawBytes, true, out, written, unheld);
    out.truncate(written);
    return out;
}

QString marksFor(QByteArrayView bytes)
{
    QString marks(2 * bytes.size(), Qt::Uninitialized);
    char16_t* w = reinterpret_cast<char16_t*>(marks.data());
    for (const char b : bytes)
        putRawByte(w, uchar(b));
    return marks;
}

// A line that does not come back as it was, a character at a time: the ones
// that come back stay characters, the bytes of the rest become marks.
void decodeLineCarefully(UConverter* c, bool byState, QByteArrayView line, LegacyText& out)
{
    if (byState) {
        out.text += marksFor(line);
        return;
    }
    std::vector<qsizetype> unheld;
    qsizetype at = 0;
    while (at < line.size()) {
        bool done = false;
        bool valid = false;
        for (qsizetype k = 1; k <= 4 && at + k <= line.size() && !done; ++k) {
            const QByteArrayView bytes = line.sliced(at, k);
            qsizetype invalid = 0;
            const QString one = decodeAll(c, bytes, invalid);
            if (invalid > 0 || one.isEmpty())
                continue;
            valid = true;
            unheld.clear();
            if (encodeAll(c, one, false, unheld) == bytes && unheld.empty()) {
                out.text += one;
                at += k;
                done = true;
            }
        }
        if (!done) {
            out.text += marksFor(line.sliced(at, 1));
            out.invalidBytes += valid ? 0 : 1;
            ++at;
        }
    }
}

}  // namespace

LegacyText decodeLegacy(TextEncoding encoding, QByteArrayView bytes)
{
    LegacyText out;
    const Converter c = open(encoding);
    if (!c) {
        out.text = marksFor(bytes);
        out.rawBytes = true;
        return out;
    }
    out.text = decodeAll(c.get(), bytes, out.invalidBytes);
    // Most pages come back whole; the ones that do not are looked at again a
    // line at a time, and only the lines that differ a character at a time.
    std::vector<qsizetype> unheld;
    if (encodeAll(c.get(), out.text, out.invalidBytes > 0, unheld) == bytes && unheld.empty()) {
        out.rawBytes = out.invalidBytes > 0;
        return out;
    }
    out.text.clear();
    out.invalidBytes = 0;
    out.rawBytes = true;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line = bytes.sliced(from, end - from);
        qsizetype invalid = 0;
        const QString decoded = decodeAll(c.get(), line, invalid);
        unheld.clear();
        if (encodeAll(c.get(), decoded, true, unheld) == line && unheld.empty()) {
            out.text += decoded;
            out.invalidBytes += invalid;
        } else {
            decodeLineCarefully(c.get(), stateful(encoding), line, out);
        }
        from = end;
    }
    return out;
}

void LegacyEncoder::Closer::operator()(UConverter* c) const
{
    ucnv_close(c);
}

LegacyEncoder::LegacyEncoder(TextEncoding encoding, qsizetype units) : converter_(open(encoding).release())
{
    if (converter_)
        out_.resize(bytesFor(converter_.get(), units));
}

void LegacyEncoder::add(QStringView piece, std::vector<qsizetype>& unheld)
{
    appendText(converter_.get(), piece, offset_, false, false, out_, written_, unheld);
    offset_ += piece.size();
}

QByteArray LegacyEncoder::finish(std::vector<qsizetype>& unheld)
{
    encodePiece(converter_.get(), QStringView(), offset_, true, out_, written_, unheld);
    out_.truncate(written_);
    return std::move(out_);
}

QByteArray encodeLegacy(TextEncoding encoding, QStringView text, bool rawBytes,
                        std::vector<qsizetype>& unheld)
{
    const Converter c = open(encoding);
    if (!c)
        return text.toUtf8();
    return encodeAll(c.get(), text, rawBytes, unheld);
}

namespace {

// Below this many units a text is encoded in one part: threads cost more.
constexpr qsizetype kPartUnits = 2 * 1024 * 1024;

// The pieces cut into `count` runs of about the same length, never between
// the two halves of a surrogate pair.
std::vector<std::vector<QStringView>> cutInto(const std::vector<QStringView>& pieces,
                                              qsizetype total, int count)
{
    std::vector<std::vector<QStringView>> parts(static_cast<size_t>(count));
    const qsizetype each = total / count + 1;
    size_t part = 0;
    qsizetype room = each;
    char16_t last = 0;  // the unit the pieces so far end in
    for (QStringView piece : pieces) {
        while (piece.size() > room && part + 1 < parts.size()) {
            qsizetype cut = room;
            const char16_t before = cut > 0 ? piece[cut - 1].unicode() : last;
            if (QChar::isHighSurrogate(before) && QChar::isLowSurrogate(piece[cut].unicode()))
                cut += cut > 0 ? -1 : 1;
            parts[part].push_back(piece.first(cut));
            piece = piece.sliced(cut);
            ++part;
            room = each;
        }
        parts[part].push_back(piece);
        room -= piece.size();
        if (!piece.isEmpty())
            last = piece.back().unicode();
    }
    return parts;
}

}  // namespace

bool encodeLegacyPieces(TextEncoding encoding, const std::vector<QStringView>& pieces,
                        std::vector<QByteArray>& parts)
{
    qsizetype total = 0;
    for (const QStringView piece : pieces)
        total += piece.size();
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int count = stateful(encoding)
                          ? 1
                          : int(std::clamp<qsizetype>(total / kPartUnits, 1, std::min(cores, 4)));
    const std::vector<std::vector<QStringView>> runs = cutInto(pieces, total, count);
    parts.assign(size_t(count), QByteArray());
    std::vector<std::vector<qsizetype>> unheld(static_cast<size_t>(count));
    std::vector<char> opened(static_cast<size_t>(count), 0);
    const auto encodeRun = [&](size_t k) {
        qsizetype units = 0;
        for (const QStringView piece : runs[k])
            units += piece.size();
        LegacyEncoder encoder(encoding, units);
        if (!encoder.ok())
            return;
        opened[k] = 1;
        for (const QStringView piece : runs[k])
            encoder.add(piece, unheld[k]);
        parts[k] = encoder.finish(unheld[k]);
    };
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < runs.size(); ++k)
        helpers.emplace_back(encodeRun, k);
    encodeRun(0);
    for (std::thread& t : helpers)
        t.join();
    for (size_t k = 0; k < runs.size(); ++k) {
        if (!opened[k] || !unheld[k].empty())
            return false;
    }
    return true;
}
