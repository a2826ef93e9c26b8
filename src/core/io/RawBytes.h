#pragma once

#include <QStringView>

// A byte that is no character in the document's encoding rides in the page
// text as two units: U+F700 plus the byte, which the page shows as a mark of
// its own, then the noncharacter U+FDEF, which nobody types (not U+FDD0 or
// U+FDD1: the toolkit's text document marks its frames with those). Both are
// plain characters to UTF-8, so the mark lives through editing, the scratch
// files and recovery; a save writes the byte back. A U+F7xx typed or pasted
// alone is a character like any other, and even the pair means a byte only in
// a document whose file held such bytes (DocumentFormat::rawBytes).
constexpr char16_t kRawByteBase = 0xF700;
constexpr char16_t kRawByteTag = 0xFDEF;

inline void putRawByte(char16_t*& out, unsigned char byte)
{
    *out++ = char16_t(kRawByteBase + byte);
    *out++ = kRawByteTag;
}

// The byte a mark whose tag stands at `tag` carries, or -1 when no mark ends
// there.
inline int rawByteEndingAt(QStringView text, qsizetype tag)
{
    if (tag < 1 || text[tag].unicode() != kRawByteTag)
        return -1;
    const char16_t c = text[tag - 1].unicode();
    return c >= kRawByteBase && c <= kRawByteBase + 0xFF ? int(c - kRawByteBase) : -1;
}
