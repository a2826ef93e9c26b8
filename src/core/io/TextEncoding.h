#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The encodings a document can be in: the Unicode ones, and the legacy ones a
// browser reads, by the names it knows them by.
enum class TextEncoding {
    Utf8,
    Utf8Bom,
    Utf16LE,
    Utf16BE,
    Windows1252,
    Ibm866,
    Iso8859_2,
    Iso8859_3,
    Iso8859_4,
    Iso8859_5,
    Iso8859_6,
    Iso8859_7,
    Iso8859_8,
    Iso8859_8I,
    Iso8859_10,
    Iso8859_13,
    Iso8859_14,
    Iso8859_15,
    Koi8R,
    Koi8U,
    Macintosh,
    Windows874,
    Windows1250,
    Windows1251,
    Windows1253,
    Windows1254,
    Windows1255,
    Windows1256,
    Windows1257,
    Windows1258,
    MacCyrillic,
    Gbk,
    Gb18030,
    Big5,
    EucJp,
    Iso2022Jp,
    ShiftJis,
    EucKr,
};
constexpr int kEncodingCount = int(TextEncoding::EucKr) + 1;

// The name the recovery index keeps ("utf-8", "utf-8-bom", "shift_jis").
QString encodingKey(TextEncoding encoding);
std::optional<TextEncoding> encodingForKey(const QString& key);
// The label a page's charset declaration names it by ("utf-8" for UTF-8
// with or without BOM, "shift_jis").
QString declarationLabel(TextEncoding encoding);
// The name a menu shows: the message name, and "UTF-8 with BOM".
QString encodingCaption(TextEncoding encoding);
// The name a person reads in a message ("UTF-8", "Shift_JIS", "windows-1251").
QString encodingTitle(TextEncoding encoding);
// The converter's name in ICU; empty for the ones converted here (UTF-8,
// UTF-16, Windows-1252).
const char* icuConverterName(TextEncoding encoding);
// Whether it goes through an ICU converter.
inline bool isLegacyEncoding(TextEncoding encoding)
{
    return encoding > TextEncoding::Windows1252;
}

// The encoding a label names, as browsers read labels: ASCII case and the
// white space around it do not count, and "latin1", "iso-8859-1" and
// "us-ascii" mean Windows-1252. "utf-16" is UTF-16LE. Nothing for a label no
// browser knows, and for the ones browsers refuse to read.
std::optional<TextEncoding> encodingForLabel(QByteArrayView label);

// The encoding a page's own declaration stands for: as a label, except that
// a page cannot declare UTF-16 (its bytes would not have been read as ASCII to
// find the declaration), which browsers take as UTF-8, and "x-user-defined",
// which they take as Windows-1252.
std::optional<TextEncoding> declaredEncoding(QByteArrayView label);
