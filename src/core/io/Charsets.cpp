#include "core/io/Charsets.h"

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

// Windows-1252 for 0x80-0x9F. The five bytes the code page leaves undefined
// keep their own value, so that every byte comes back as it was.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = (b >= 0x80 && b < 0xA0) ? kHigh1252[b - 0x80] : char16_t(b);
    return table;
}

constexpr std::array<char16_t, 256> kDecode1252 = makeDecodeTable();

// The reverse of the table, up to the highest character it holds (U+2122):
// the byte for each, 0 for none.
constexpr char16_t kHighest1252 = 0x2122;

constexpr std::array<uchar, kHighest1252 + 1> makeEncodeTable()
{
    std::array<uchar, kHighest1252 + 1> table{};
    for (int b = 1; b < 256; ++b)
        table[kDecode1252[b]] = uchar(b);
    return table;
}

constexpr std::array<uchar, kHighest1252 + 1> kEncode1252 = makeEncodeTable();

// The byte for `c`, or -1 when Windows-1252 has none.
int byte1252(char16_t c)
{
    if (c == 0)
        return 0;
    return c <= kHighest1252 && kEncode1252[c] != 0 ? kEncode1252[c] : -1;
}

}  // namespace

int windows1252Byte(char16_t c)
{
    return byte1252(c);
}

// Strict: no overlong forms, no encoded surrogates, nothing above U+10FFFF, no
// cut-off sequences. Anything else would not come back byte for byte.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Most of a page is ASCII; step over it eight bytes at a time.
        while (n - i >= 8) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const uchar lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length;
        char32_t cp;
        char32_t least;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (int k = 1; k < length; ++k) {
            const uchar next = p[i + k];
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

QString decodeUtf8(QByteArrayView bytes)
{
    // QString::fromUtf8 drops a leading U+FEFF; a second BOM after the first
    // one is text and must stay.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const uchar* in = reinterpret_cast<const uchar*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = kDecode1252[in[i]];
    return text;
}


void appendWindows1252(QStringView text, qsizetype offset, QByteArray& out,
                       std::vector<qsizetype>& unheld, QByteArrayView lineEnding)
{
    qsizetype at = out.size();
    out.resize(at + text.size());
    char* w = out.data() + at;
    // Room for `more` bytes beyond the one a unit takes.
    const auto grow = [&](qsizetype more) {
        at = w - out.data();
        out.resize(out.size() + more);
        w = out.data() + at;
    };
    const bool breaks = !lineEnding.isNull();
    // A '\n' that stays one byte needs no looking at.
    const bool newlineAsIs = !breaks || lineEnding == "\n";
    const char16_t* const units = text.utf16();
    const qsizetype n = text.size();
    // The byte for a unit, 0 for one that needs more than the table.
    const auto byteFor = [newlineAsIs](char16_t c) -> uchar {
        if (c > kHighest1252 || (c == u'\n' && !newlineAsIs))
            return 0;
        return kEncode1252[c];
    };
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        // Most of a page is ASCII: eight units at a time.
        if (n - i >= 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))),
                                                  _mm_setzero_si128());
            const __m128i newline = _mm_cmpeq_epi16(v, _mm_set1_epi16(short('\n')));
            if (_mm_movemask_epi8(ascii) == 0xFFFF &&
                (newlineAsIs || _mm_movemask_epi8(newline) == 0)) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(w), _mm_packus_epi16(v, v));
                w += 8;
                i += 8;
                continue;
            }
        }
#endif
        const qsizetype stop = std::min(n, i + 8);
        while (i < stop) {
            const char16_t c = units[i];
            if (const uchar b = byteFor(c); b != 0 || c == 0) {
                *w++ = char(b);
                ++i;
                continue;
            }
            if (breaks && (c == u'\n' || c == QChar::ParagraphSeparator)) {
                grow(lineEnding.size() - 1);
                std::memcpy(w, lineEnding.data(), size_t(lineEnding.size()));
                w += lineEnding.size();
                ++i;
                continue;
            }
            unheld.push_back(offset + i);
            char32_t cp = c;
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1]))
                cp = QChar::surrogateToUcs4(c, units[++i]);
            ++i;
            char reference[16];
            const int length = std::snprintf(reference, sizeof reference, "&#x%X;", unsigned(cp));
            // A reference is longer than the unit it stands for.
            grow(length);
            std::memcpy(w, reference, size_t(length));
            w += length;
        }
    }
    out.truncate(w - out.data());
}

QByteArray encodeWindows1252(QStringView text, std::vector<qsizetype>& unheld)
{
    QByteArray out;
    appendWindows1252(text, 0, out, unheld);
    return out;
}
