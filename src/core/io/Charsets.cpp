#include "core/io/Charsets.h"

#include <QStringDecoder>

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

// The byte for `c`, or -1 when Windows-1252 has none.
int byte1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh1252[i] == c)
            return 0x80 + i;
    }
    return -1;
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


QByteArray encodeWindows1252(QStringView text, std::vector<qsizetype>& unheld)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* w = out.data();
    const char16_t* const units = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        const int b = c < 0x80 ? int(c) : byte1252(c);
        if (b >= 0) {
            *w++ = char(b);
            continue;
        }
        unheld.push_back(i);
        char32_t cp = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1]))
            cp = QChar::surrogateToUcs4(c, units[++i]);
        char reference[16];
        const int length = std::snprintf(reference, sizeof reference, "&#x%X;", unsigned(cp));
        // A reference is longer than the unit it stands for.
        const qsizetype at = w - out.data();
        out.resize(out.size() + length);
        w = out.data() + at;
        std::memcpy(w, reference, size_t(length));
        w += length;
    }
    out.truncate(w - out.data());
    return out;
}
