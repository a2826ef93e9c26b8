/*
 * Turns a text encoding into its names and names back into an encoding, from two constant tables.
 * The first has one row per encoding with its key, its title and its ICU converter, and the
 * lookups by encoding go through one helper that scans it. The second maps the many labels a page
 * may use to the encoding they stand for, so several labels lead to one encoding. Label lookup
 * trims and lowers its input before comparing, and the lookup for a page's own declaration builds
 * on it and then overrides a few answers. Nothing here changes after start, so no order of calls
 * is needed.
 */
#include "core/io/TextEncoding.h"

#include <array>
#include <cstring>

namespace {

// One row of the table below. The strings are literals, so a pointer taken from a row stays good
// as long as the program runs.
struct Named {
    TextEncoding encoding;
    // Unlike the title, no two rows share a key: encodingForKey reads it back to exactly one
    // encoding. A key written out earlier is recognised only while its spelling here stays the
    // same.
    const char* key;    // the index's name
    // Not a way to tell encodings apart: UTF-8 with and without a byte order mark both have the
    // title "UTF-8". encodingCaption makes the difference visible.
    const char* title;  // a message's name
    // Rows may share a converter: ISO-8859-8 and ISO-8859-8-I both name ibm-5012_P100-1999, so the
    // encoding cannot be found again from this name.
    const char* icu;    // the converter
};

// The order matters in one place: named() falls back to the first row, so UTF-8 has to stay there.
// The other lookups compare the encoding or the key and find a row wherever it stands. The length
// is written out by hand, so a new encoding needs its row and a higher number here together.
constexpr std::array<Named, 38> kNames{{
    {TextEncoding::Utf8, "utf-8", "UTF-8", ""},
    {TextEncoding::Utf8Bom, "utf-8-bom", "UTF-8", ""},
    {TextEncoding::Utf16LE, "utf-16le", "UTF-16LE", ""},
    {TextEncoding::Utf16BE, "utf-16be", "UTF-16BE", ""},
    {TextEncoding::Windows1252, "windows-1252", "windows-1252", ""},
    {TextEncoding::Ibm866, "ibm866", "IBM866", "ibm-866_P100-1995"},
    {TextEncoding::Iso8859_2, "iso-8859-2", "ISO-8859-2", "ibm-912_P100-1995"},
    {TextEncoding::Iso8859_3, "iso-8859-3", "ISO-8859-3", "ibm-913_P100-2000"},
    {TextEncoding::Iso8859_4, "iso-8859-4", "ISO-8859-4", "ibm-914_P100-1995"},
    {TextEncoding::Iso8859_5, "iso-8859-5", "ISO-8859-5", "ibm-915_P100-1995"},
    {TextEncoding::Iso8859_6, "iso-8859-6", "ISO-8859-6", "ibm-1089_P100-1995"},
    {TextEncoding::Iso8859_7, "iso-8859-7", "ISO-8859-7", "ibm-9005_X110-2007"},
    {TextEncoding::Iso8859_8, "iso-8859-8", "ISO-8859-8", "ibm-5012_P100-1999"},
    {TextEncoding::Iso8859_8I, "iso-8859-8-i", "ISO-8859-8-I", "ibm-5012_P100-1999"},
    {TextEncoding::Iso8859_10, "iso-8859-10", "ISO-8859-10", "iso-8859_10-1998"},
    {TextEncoding::Iso8859_13, "iso-8859-13", "ISO-8859-13", "ibm-921_P100-1995"},
    {TextEncoding::Iso8859_14, "iso-8859-14", "ISO-8859-14", "iso-8859_14-1998"},
    {TextEncoding::Iso8859_15, "iso-8859-15", "ISO-8859-15", "ibm-923_P100-1998"},
    {TextEncoding::Koi8R, "koi8-r", "KOI8-R", "ibm-878_P100-1996"},
    {TextEncoding::Koi8U, "koi8-u", "KOI8-U", "ibm-1168_P100-2002"},
    {TextEncoding::Macintosh, "macintosh", "macintosh", "macos-0_2-10.2"},
    {TextEncoding::Windows874, "windows-874", "windows-874", "windows-874-2000"},
    {TextEncoding::Windows1250, "windows-1250", "windows-1250", "ibm-5346_P100-1998"},
    {TextEncoding::Windows1251, "windows-1251", "windows-1251", "ibm-5347_P100-1998"},
    {TextEncoding::Windows1253, "windows-1253", "windows-1253", "ibm-5349_P100-1998"},
    {TextEncoding::Windows1254, "windows-1254", "windows-1254", "ibm-5350_P100-1998"},
    {TextEncoding::Windows1255, "windows-1255", "windows-1255", "ibm-9447_P100-2002"},
    {TextEncoding::Windows1256, "windows-1256", "windows-1256", "ibm-9448_X100-2005"},
    {TextEncoding::Windows1257, "windows-1257", "windows-1257", "ibm-9449_P100-2002"},
    {TextEncoding::Windows1258, "windows-1258", "windows-1258", "ibm-5354_P100-1998"},
    {TextEncoding::MacCyrillic, "x-mac-cyrillic", "x-mac-cyrillic", "macos-7_3-10.2"},
    {TextEncoding::Gbk, "gbk", "GBK", "windows-936-2000"},
    {TextEncoding::Gb18030, "gb18030", "GB18030", "gb18030"},
    {TextEncoding::Big5, "big5", "Big5", "ibm-1375_P100-2008"},
    {TextEncoding::EucJp, "euc-jp", "EUC-JP", "euc-jp-2007"},
    {TextEncoding::Iso2022Jp, "iso-2022-jp", "ISO-2022-JP", "ISO_2022,locale=ja,version=0"},
    {TextEncoding::ShiftJis, "shift_jis", "Shift_JIS", "ibm-943_P15A-2003"},
    {TextEncoding::EucKr, "euc-kr", "EUC-KR", "windows-949-2000"},
}};

// Compares the length declared above with the count that comes with the enum, so an encoding added
// to that count alone stops the build here. It looks at the number of rows, not at what they hold:
// that each encoding has its own row, and just one, is for whoever edits the table to keep.
static_assert(kNames.size() == kEncodingCount, "one name for each encoding");

// The row for an encoding, found by a plain scan; with 38 rows that is short. The reference points
// into the constant table, so callers may keep it or the strings in it.
const Named& named(TextEncoding encoding)
{
    for (const Named& n : kNames) {
        if (n.encoding == encoding)
            return n;
    }
    // Reached only for a value that has no row. The callers then get the names of UTF-8 and need
    // no check of their own.
    return kNames[0];
}

// One spelling and the encoding it selects. Many spellings may select the same one, as "latin1",
// "ascii" and "iso-8859-1" all select Windows1252. None selects Utf8Bom.
struct Label {
    // Has to be in lower case without spaces around it: encodingForLabel lowers and trims what it
    // is given, not this side, so a capital letter here would never match.
    const char* label;
    TextEncoding encoding;
};

// The labels of the WHATWG Encoding Standard ("Names and labels"), lower case.
// Those of the encodings it reads as "replacement" are left out: no page is
// read in them. So is ISO-8859-16, which Debian's ICU does not carry.
constexpr Label kLabels[] = {
    {"unicode-1-1-utf-8", TextEncoding::Utf8}, {"unicode11utf8", TextEncoding::Utf8},
    {"unicode20utf8", TextEncoding::Utf8}, {"utf-8", TextEncoding::Utf8},
    {"utf8", TextEncoding::Utf8}, {"x-unicode20utf8", TextEncoding::Utf8},
    {"866", TextEncoding::Ibm866}, {"cp866", TextEncoding::Ibm866},
    {"csibm866", TextEncoding::Ibm866}, {"ibm866", TextEncoding::Ibm866},
    {"csisolatin2", TextEncoding::Iso8859_2}, {"iso-8859-2", TextEncoding::Iso8859_2},
    {"iso-ir-101", TextEncoding::Iso8859_2}, {"iso8859-2", TextEncoding::Iso8859_2},
    {"iso88592", TextEncoding::Iso8859_2}, {"iso_8859-2", TextEncoding::Iso8859_2},
    {"iso_8859-2:1987", TextEncoding::Iso8859_2}, {"l2", TextEncoding::Iso8859_2},
    {"latin2", TextEncoding::Iso8859_2},
    {"csisolatin3", TextEncoding::Iso8859_3}, {"iso-8859-3", TextEncoding::Iso8859_3},
    {"iso-ir-109", TextEncoding::Iso8859_3}, {"iso8859-3", TextEncoding::Iso8859_3},
    {"iso88593", TextEncoding::Iso8859_3}, {"iso_8859-3", TextEncoding::Iso8859_3},
    {"iso_8859-3:1988", TextEncoding::Iso8859_3}, {"l3", TextEncoding::Iso8859_3},
    {"latin3", TextEncoding::Iso8859_3},
    {"csisolatin4", TextEncoding::Iso8859_4}, {"iso-8859-4", TextEncoding::Iso8859_4},
    {"iso-ir-110", TextEncoding::Iso8859_4}, {"iso8859-4", TextEncoding::Iso8859_4},
    {"iso88594", TextEncoding::Iso8859_4}, {"iso_8859-4", TextEncoding::Iso8859_4},
    {"iso_8859-4:1988", TextEncoding::Iso8859_4}, {"l4", TextEncoding::Iso8859_4},
    {"latin4", TextEncoding::Iso8859_4},
    {"csisolatincyrillic", TextEncoding::Iso8859_5}, {"cyrillic", TextEncoding::Iso8859_5},
    {"iso-8859-5", TextEncoding::Iso8859_5}, {"iso-ir-144", TextEncoding::Iso8859_5},
    {"iso8859-5", TextEncoding::Iso8859_5}, {"iso88595", TextEncoding::Iso8859_5},
    {"iso_8859-5", TextEncoding::Iso8859_5}, {"iso_8859-5:1988", TextEncoding::Iso8859_5},
    {"arabic", TextEncoding::Iso8859_6}, {"asmo-708", TextEncoding::Iso8859_6},
    {"csiso88596e", TextEncoding::Iso8859_6}, {"csiso88596i", TextEncoding::Iso8859_6},
    {"csisolatinarabic", TextEncoding::Iso8859_6}, {"ecma-114", TextEncoding::Iso8859_6},
    {"iso-8859-6", TextEncoding::Iso8859_6}, {"iso-8859-6-e", TextEncoding::Iso8859_6},
    {"iso-8859-6-i", TextEncoding::Iso8859_6}, {"iso-ir-127", TextEncoding::Iso8859_6},
    {"iso8859-6", TextEncoding::Iso8859_6}, {"iso88596", TextEncoding::Iso8859_6},
    {"iso_8859-6", TextEncoding::Iso8859_6}, {"iso_8859-6:1987", TextEncoding::Iso8859_6},
    {"csisolatingreek", TextEncoding::Iso8859_7}, {"ecma-118", TextEncoding::Iso8859_7},
    {"elot_928", TextEncoding::Iso8859_7}, {"greek", TextEncoding::Iso8859_7},
    {"greek8", TextEncoding::Iso8859_7}, {"iso-8859-7", TextEncoding::Iso8859_7},
    {"iso-ir-126", TextEncoding::Iso8859_7}, {"iso8859-7", TextEncoding::Iso8859_7},
    {"iso88597", TextEncoding::Iso8859_7}, {"iso_8859-7", TextEncoding::Iso8859_7},
    {"iso_8859-7:1987", TextEncoding::Iso8859_7}, {"sun_eu_greek", TextEncoding::Iso8859_7},
    {"csiso88598e", TextEncoding::Iso8859_8}, {"csisolatinhebrew", TextEncoding::Iso8859_8},
    {"hebrew", TextEncoding::Iso8859_8}, {"iso-8859-8", TextEncoding::Iso8859_8},
    {"iso-8859-8-e", TextEncoding::Iso8859_8}, {"iso-ir-138", TextEncoding::Iso8859_8},
    {"iso8859-8", TextEncoding::Iso8859_8}, {"iso88598", TextEncoding::Iso8859_8},
    {"iso_8859-8", TextEncoding::Iso8859_8}, {"iso_8859-8:1988", TextEncoding::Iso8859_8},
    {"visual", TextEncoding::Iso8859_8},
    {"csiso88598i", TextEncoding::Iso8859_8I}, {"iso-8859-8-i", TextEncoding::Iso8859_8I},
    {"logical", TextEncoding::Iso8859_8I},
    {"csisolatin6", TextEncoding::Iso8859_10}, {"iso-8859-10", TextEncoding::Iso8859_10},
    {"iso-ir-157", TextEncoding::Iso8859_10}, {"iso8859-10", TextEncoding::Iso8859_10},
    {"iso885910", TextEncoding::Iso8859_10}, {"l6", TextEncoding::Iso8859_10},
    {"latin6", TextEncoding::Iso8859_10},
    {"iso-8859-13", TextEncoding::Iso8859_13}, {"iso8859-13", TextEncoding::Iso8859_13},
    {"iso885913", TextEncoding::Iso8859_13},
    {"iso-8859-14", TextEncoding::Iso8859_14}, {"iso8859-14", TextEncoding::Iso8859_14},
    {"iso885914", TextEncoding::Iso8859_14},
    {"csisolatin9", TextEncoding::Iso8859_15}, {"iso-8859-15", TextEncoding::Iso8859_15},
    {"iso8859-15", TextEncoding::Iso8859_15}, {"iso885915", TextEncoding::Iso8859_15},
    {"iso_8859-15", TextEncoding::Iso8859_15}, {"l9", TextEncoding::Iso8859_15},
    {"cskoi8r", TextEncoding::Koi8R}, {"koi", TextEncoding::Koi8R},
    {"koi8", TextEncoding::Koi8R}, {"koi8-r", TextEncoding::Koi8R},
    {"koi8_r", TextEncoding::Koi8R},
    {"koi8-ru", TextEncoding::Koi8U}, {"koi8-u", TextEncoding::Koi8U},
    {"csmacintosh", TextEncoding::Macintosh}, {"mac", TextEncoding::Macintosh},
    {"macintosh", TextEncoding::Macintosh}, {"x-mac-roman", TextEncoding::Macintosh},
    {"dos-874", TextEncoding::Windows874}, {"iso-8859-11", TextEncoding::Windows874},
    {"iso8859-11", TextEncoding::Windows874}, {"iso885911", TextEncoding::Windows874},
    {"tis-620", TextEncoding::Windows874}, {"windows-874", TextEncoding::Windows874},
    {"cp1250", TextEncoding::Windows1250}, {"windows-1250", TextEncoding::Windows1250},
    {"x-cp1250", TextEncoding::Windows1250},
    {"cp1251", TextEncoding::Windows1251}, {"windows-1251", TextEncoding::Windows1251},
    {"x-cp1251", TextEncoding::Windows1251},
    {"ansi_x3.4-1968", TextEncoding::Windows1252}, {"ascii", TextEncoding::Windows1252},
    {"cp1252", TextEncoding::Windows1252}, {"cp819", TextEncoding::Windows1252},
    {"csisolatin1", TextEncoding::Windows1252}, {"ibm819", TextEncoding::Windows1252},
    {"iso-8859-1", TextEncoding::Windows1252}, {"iso-ir-100", TextEncoding::Windows1252},
    {"iso8859-1", TextEncoding::Windows1252}, {"iso88591", TextEncoding::Windows1252},
    {"iso_8859-1", TextEncoding::Windows1252}, {"iso_8859-1:1987", TextEncoding::Windows1252},
    {"l1", TextEncoding::Windows1252}, {"latin1", TextEncoding::Windows1252},
    {"us-ascii", TextEncoding::Windows1252}, {"windows-1252", TextEncoding::Windows1252},
    {"x-cp1252", TextEncoding::Windows1252},
    {"cp1253", TextEncoding::Windows1253}, {"windows-1253", TextEncoding::Windows1253},
    {"x-cp1253", TextEncoding::Windows1253},
    {"cp1254", TextEncoding::Windows1254}, {"csisolatin5", TextEncoding::Windows1254},
    {"iso-8859-9", TextEncoding::Windows1254}, {"iso-ir-148", TextEncoding::Windows1254},
    {"iso8859-9", TextEncoding::Windows1254}, {"iso88599", TextEncoding::Windows1254},
    {"iso_8859-9", TextEncoding::Windows1254}, {"iso_8859-9:1989", TextEncoding::Windows1254},
    {"l5", TextEncoding::Windows1254}, {"latin5", TextEncoding::Windows1254},
    {"windows-1254", TextEncoding::Windows1254}, {"x-cp1254", TextEncoding::Windows1254},
    {"cp1255", TextEncoding::Windows1255}, {"windows-1255", TextEncoding::Windows1255},
    {"x-cp1255", TextEncoding::Windows1255},
    {"cp1256", TextEncoding::Windows1256}, {"windows-1256", TextEncoding::Windows1256},
    {"x-cp1256", TextEncoding::Windows1256},
    {"cp1257", TextEncoding::Windows1257}, {"windows-1257", TextEncoding::Windows1257},
    {"x-cp1257", TextEncoding::Windows1257},
    {"cp1258", TextEncoding::Windows1258}, {"windows-1258", TextEncoding::Windows1258},
    {"x-cp1258", TextEncoding::Windows1258},
    {"x-mac-cyrillic", TextEncoding::MacCyrillic}, {"x-mac-ukrainian", TextEncoding::MacCyrillic},
    {"chinese", TextEncoding::Gbk}, {"csgb2312", TextEncoding::Gbk},
    {"csiso58gb231280", TextEncoding::Gbk}, {"gb2312", TextEncoding::Gbk},
    {"gb_2312", TextEncoding::Gbk}, {"gb_2312-80", TextEncoding::Gbk},
    {"gbk", TextEncoding::Gbk}, {"iso-ir-58", TextEncoding::Gbk}, {"x-gbk", TextEncoding::Gbk},
    {"gb18030", TextEncoding::Gb18030},
    {"big5", TextEncoding::Big5}, {"big5-hkscs", TextEncoding::Big5},
    {"cn-big5", TextEncoding::Big5}, {"csbig5", TextEncoding::Big5},
    {"x-x-big5", TextEncoding::Big5},
    {"cseucpkdfmtjapanese", TextEncoding::EucJp}, {"euc-jp", TextEncoding::EucJp},
    {"x-euc-jp", TextEncoding::EucJp},
    {"csiso2022jp", TextEncoding::Iso2022Jp}, {"iso-2022-jp", TextEncoding::Iso2022Jp},
    {"csshiftjis", TextEncoding::ShiftJis}, {"ms932", TextEncoding::ShiftJis},
    {"ms_kanji", TextEncoding::ShiftJis}, {"shift-jis", TextEncoding::ShiftJis},
    {"shift_jis", TextEncoding::ShiftJis}, {"sjis", TextEncoding::ShiftJis},
    {"windows-31j", TextEncoding::ShiftJis}, {"x-sjis", TextEncoding::ShiftJis},
    {"cseuckr", TextEncoding::EucKr}, {"csksc56011987", TextEncoding::EucKr},
    {"euc-kr", TextEncoding::EucKr}, {"iso-ir-149", TextEncoding::EucKr},
    {"korean", TextEncoding::EucKr}, {"ks_c_5601-1987", TextEncoding::EucKr},
    {"ks_c_5601-1989", TextEncoding::EucKr}, {"ksc5601", TextEncoding::EucKr},
    {"ksc_5601", TextEncoding::EucKr}, {"windows-949", TextEncoding::EucKr},
    {"unicodefffe", TextEncoding::Utf16BE}, {"utf-16be", TextEncoding::Utf16BE},
    {"csunicode", TextEncoding::Utf16LE}, {"iso-10646-ucs-2", TextEncoding::Utf16LE},
    {"ucs-2", TextEncoding::Utf16LE}, {"unicode", TextEncoding::Utf16LE},
    {"unicodefeff", TextEncoding::Utf16LE}, {"utf-16", TextEncoding::Utf16LE},
    {"utf-16le", TextEncoding::Utf16LE},
};

// The five characters that count as ASCII whitespace on the web. The standard isspace() would also
// take the vertical tab and depends on the locale.
bool isLabelSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

}  // namespace

QString encodingKey(TextEncoding encoding)
{
    return QString::fromLatin1(named(encoding).key);
}

// The way back from encodingKey: for each encoding in the table, the key it gives leads to the
// same encoding here. The match is exact, without trimming or lowering, so "utf-8" is found and
// "UTF-8" is not. Labels are not keys either: "latin1" gives nothing here, while "utf-8-bom" is a
// key and no label.
std::optional<TextEncoding> encodingForKey(const QString& key)
{
    for (const Named& n : kNames) {
        if (key == QLatin1String(n.key))
            return n.encoding;
    }
    return std::nullopt;
}

// The name to write into a page. Each key but "utf-8-bom" is also in the label table, so
// encodingForLabel reads the result back as the same encoding; that one key would not be
// recognised, so it is replaced by "utf-8". The byte order mark is therefore lost on the way
// through a label.
QString declarationLabel(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8Bom ? QStringLiteral("utf-8") : encodingKey(encoding);
}

// Differs from the title for Utf8Bom alone, whose title would look the same as that of plain
// UTF-8.
QString encodingCaption(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8Bom ? QStringLiteral("UTF-8 with BOM")
                                             : encodingTitle(encoding);
}

QString encodingTitle(TextEncoding encoding)
{
    return QString::fromLatin1(named(encoding).title);
}

// The pointer is to a literal in the table: the caller must not free it and may keep it.
const char* icuConverterName(TextEncoding encoding)
{
    return named(encoding).icu;
}

// The encoding a label stands for, whatever its case and the whitespace around it: " Latin1\n" is
// cut to "Latin1", lowered to "latin1" and gives Windows1252. An empty label, one of whitespace
// alone and an unknown one give no encoding.
std::optional<TextEncoding> encodingForLabel(QByteArrayView label)
{
    qsizetype from = 0;
    qsizetype to = label.size();
    // The test against `to` comes first, so that an empty label is never read and one of
    // whitespace alone stops at its end.
    while (from < to && isLabelSpace(label[from]))
        ++from;
    // Stops at `from`, so the length taken below cannot go negative: for three spaces both ends
    // meet at 3 and the slice is empty.
    while (to > from && isLabelSpace(label[to - 1]))
        --to;
    const QByteArray lower = label.sliced(from, to - from).toByteArray().toLower();
    for (const Label& l : kLabels) {
        if (lower == l.label)
            return l.encoding;
    }
    return std::nullopt;
}

// The encoding to read a page in when the page itself names one, which is not always what the
// label stands for. It starts from encodingForLabel and changes two cases; an unknown label still
// gives nothing, and the choice is left to the caller.
std::optional<TextEncoding> declaredEncoding(QByteArrayView label)
{
    const std::optional<TextEncoding> encoding = encodingForLabel(label);
    // A declaration that could be read as single bytes shows that the page is not in UTF-16, so
    // "utf-16", "utf-16le" and "unicodefffe" all end as UTF-8 here, as HTML has it. An empty
    // optional equals neither value and passes on.
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)
        return TextEncoding::Utf8;
    // "x-user-defined" is not in the label table, so it arrives here without an encoding. The
    // label is still as the caller gave it, hence trimmed and compared without regard to case once
    // more.
    if (!encoding && label.trimmed().compare("x-user-defined", Qt::CaseInsensitive) == 0)
        return TextEncoding::Windows1252;
    return encoding;
}
