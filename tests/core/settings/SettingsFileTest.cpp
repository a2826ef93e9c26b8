/*
 * Pins down the settings file format and how stores share the file on disk. The format tests build
 * a record, turn it into bytes, change or cut lines by number, and read the result onto a record
 * holding other values, so that kept, reset and defaulted fields can be told apart. Tables drive
 * the text, number, decoding, damaged line, geometry and merge cases. The later tests work in a
 * temporary directory and cover loading, replacing the file, backups and two stores saving in
 * turn.
 */
#include "core/io/FileNotices.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsStore.h"

#include "support/QtPrinters.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <random>
#include <string>

// Failures show the record as the file would hold it.
static void PrintTo(const Settings& s, std::ostream* os)
{
    *os << '\n' << writeSettings(s).toStdString();
}

namespace {

// The literals here spell non-ASCII characters as UTF-8 bytes, so they are decoded as UTF-8
// whatever character set the compiler uses.
QString u8(const char* text) { return QString::fromUtf8(text); }

// Splits at LF and takes one CR off the end of a line, so CR LF and LF files give the same list.
// The empty piece after a final line ending is dropped: a file of two ended lines gives two
// entries, and empty bytes give none.
QList<QByteArray> linesOf(const QByteArray& file)
{
    QList<QByteArray> lines = file.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// Ends every line with CR LF, the last included, so a file passed through linesOf() and back comes
// out with uniform endings.
QByteArray fileOf(const QList<QByteArray>& lines)
{
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + "\r\n";
    return file;
}

// Line `number` (1-based) replaced, or added when the file is shorter.
QByteArray withLine(const QByteArray& file, int number, const QByteArray& line)
{
    QList<QByteArray> lines = linesOf(file);
    while (lines.size() < number)
        lines.append(QByteArray());
    lines[number - 1] = line;
    return fileOf(lines);
}

// Takes the record by value: readSettings() changes a copy, and what the caller passed in serves
// as the values held before the read.
Settings readOnto(const QByteArray& file, Settings s)
{
    readSettings(file, s);
    return s;
}

// Every field set, texts that need the escaped form among them.
Settings fullRecord()
{
    Settings s;
    s.recentFiles = {u8("C:\\docs\\a.htm"), u8("Fish & Chips.htm"), QString(),
                     u8("say \"hi\".htm"), u8("caf\xc3\xa9 \xe2\x82\xac.htm"), u8("/home/u/x.html")};
    for (int i = 0; i < 25; ++i)
        s.urlHistory.append(QStringLiteral("http://example.org/%1").arg(i));
    for (int i = 0; i < 12; ++i)
        s.customTags[i] = {QStringLiteral("Tag %1").arg(i), QStringLiteral("<T%1>").arg(i),
                           QStringLiteral("</T%1>").arg(i)};
    // The empty caption and the unset left tag are different values and must stay so: the first is
    // written as two quotes, the second as an empty line.
    s.customTags[1] = {QString(), std::nullopt, u8("</Y>")};
    s.customTags[2] = {u8("two\r\nlines"), u8("<A HREF=\"x\">"), u8("\\\"\\")};
    s.customTags[3] = {};
    s.windowHeight = 5969.5;
    s.windowWidth = 8625;
    s.editorFontName = u8("Courier New");
    s.editorFontSize = 9.75;
    s.editorFontBold = 1;
    s.tagCase = 0;
    s.cursorPlacement = 0;
    s.centreStyle = 2;
    s.toolbarOn = false;
    s.netscapeTagsOn = true;
    s.autoHelpOn = false;
    s.windowTop = 1125;
    // Less than clampGeometry() accepts for the left edge, so a readSettings() that clamped would
    // not give this record back.
    s.windowLeft = -3;
    s.colourTagsOn = false;
    s.pageCheck = {AssumedDoctype::Html5, true};
    s.checkAsTypedOn = true;
    s.previewScriptsOn = false;
    s.keyScheme = KeyScheme::Desktop;
    s.closeTagsOn = true;
    s.completeNamesOn = true;
    s.lineNumbersOn = true;
    return s;
}

// Differs from fullRecord() in every field.
Settings otherRecord()
{
    // The fields from pageCheck on are left at their defaults, and fullRecord() sets those to
    // something else.
    Settings s;
    s.recentFiles.fill(u8("other.htm"));
    s.urlHistory = QStringList({u8("http://other/")});
    s.customTags.fill({u8("o"), u8("<O>"), u8("</O>")});
    s.windowHeight = 4000;
    s.windowWidth = 4001;
    s.editorFontName = u8("Other");
    s.editorFontSize = 20;
    s.editorFontBold = 0;
    s.tagCase = 1;
    s.cursorPlacement = 7;
    s.centreStyle = 1;
    s.toolbarOn = true;
    s.netscapeTagsOn = true;
    s.autoHelpOn = true;
    s.windowTop = 10;
    s.windowLeft = 20;
    s.colourTagsOn = true;
    return s;
}

// The writing helps' three lines as a file from before them is written back.
const QByteArray kHelpsOff = "#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n";

// The lines an editor before Colour Tags wrote and reads.
constexpr int kOldLineCount = 82;

// fullRecord() as the writer before Colour Tags wrote it, byte for byte.
const char kOldFullRecord[] =
    "\"\"\r\n"
    "\"\"\r\n"
    "\"C:\\docs\\a.htm\"\r\n"
    "\"Fish & Chips.htm\"\r\n"
    "\"\"\r\n"
    "~\"say \\\"hi\\\".htm\"\r\n"
    "\"caf\xc3\xa9 \xe2\x82\xac.htm\"\r\n"
    "\"/home/u/x.html\"\r\n"
    "\"http://example.org/0\"\r\n"
    "\"http://example.org/1\"\r\n"
    "\"http://example.org/2\"\r\n"
    "\"http://example.org/3\"\r\n"
    "\"http://example.org/4\"\r\n"
    "\"http://example.org/5\"\r\n"
    "\"http://example.org/6\"\r\n"
    "\"http://example.org/7\"\r\n"
    "\"http://example.org/8\"\r\n"
    "\"http://example.org/9\"\r\n"
    "\"http://example.org/10\"\r\n"
    "\"http://example.org/11\"\r\n"
    "\"http://example.org/12\"\r\n"
    "\"http://example.org/13\"\r\n"
    "\"http://example.org/14\"\r\n"
    "\"http://example.org/15\"\r\n"
    "\"http://example.org/16\"\r\n"
    "\"http://example.org/17\"\r\n"
    "\"http://example.org/18\"\r\n"
    "\"http://example.org/19\"\r\n"
    "\"http://example.org/20\"\r\n"
    "\"http://example.org/21\"\r\n"
    "\"http://example.org/22\"\r\n"
    "\"http://example.org/23\"\r\n"
    "\"http://example.org/24\"\r\n"
    "\"Tag 0\"\r\n"
    "\"<T0>\"\r\n"
    "\"</T0>\"\r\n"
    "\"\"\r\n"
    "\r\n"
    "\"</Y>\"\r\n"
    "~\"two\\r\\nlines\"\r\n"
    "~\"<A HREF=\\\"x\\\">\"\r\n"
    "~\"\\\\\\\"\\\\\"\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\"Tag 4\"\r\n"
    "\"<T4>\"\r\n"
    "\"</T4>\"\r\n"
    "\"Tag 5\"\r\n"
    "\"<T5>\"\r\n"
    "\"</T5>\"\r\n"
    "\"Tag 6\"\r\n"
    "\"<T6>\"\r\n"
    "\"</T6>\"\r\n"
    "\"Tag 7\"\r\n"
    "\"<T7>\"\r\n"
    "\"</T7>\"\r\n"
    "\"Tag 8\"\r\n"
    "\"<T8>\"\r\n"
    "\"</T8>\"\r\n"
    "\"Tag 9\"\r\n"
    "\"<T9>\"\r\n"
    "\"</T9>\"\r\n"
    "\"Tag 10\"\r\n"
    "\"<T10>\"\r\n"
    "\"</T10>\"\r\n"
    "\"Tag 11\"\r\n"
    "\"<T11>\"\r\n"
    "\"</T11>\"\r\n"
    "5969.5\r\n"
    "8625\r\n"
    "\"Courier New\"\r\n"
    "9.75\r\n"
    "1\r\n"
    "0\r\n"
    "0\r\n"
    "2\r\n"
    "#FALSE#\r\n"
    "#TRUE#\r\n"
    "#FALSE#\r\n"
    "1125\r\n"
    "-3\r\n";

// Counts lines from the start and gives back all of them when the file has fewer than count.
QByteArray firstLines(const QByteArray& file, int count)
{
    return fileOf(linesOf(file).mid(0, count));
}

TEST(SettingsFile, DefaultRecordWritesItsLinesInTheDocumentedForms)
{
    Settings s;
    const QByteArray file = writeSettings(s);
    // Equal counts for CR LF and for LF mean that no LF stands without its CR.
    EXPECT_EQ(file.count("\r\n"), kSettingsLineCount);
    EXPECT_EQ(file.count('\n'), kSettingsLineCount);
    EXPECT_TRUE(file.endsWith("\r\n"));
    const QList<QByteArray> lines = linesOf(file);
    ASSERT_EQ(lines.size(), kSettingsLineCount);

    for (int n = 1; n <= 33; ++n)  // reserved, recent files, URL history
        EXPECT_EQ(lines[n - 1], "\"\"") << "line " << n;
    for (int n = 34; n <= 69; ++n)  // custom tags never set
        EXPECT_EQ(lines[n - 1], "") << "line " << n;
    const QList<QByteArray> tail = lines.mid(69);
    EXPECT_EQ(tail, QList<QByteArray>({"", "", "", "", "", "2", "1", "0", "#TRUE#", "#TRUE#",
                                       "#TRUE#", "", "", "#TRUE#", "0", "#FALSE#", "#FALSE#", "#TRUE#",
                                       "0", "#FALSE#", "#FALSE#", "#FALSE#"}));

    clampGeometry(s);
    const QList<QByteArray> clamped = linesOf(writeSettings(s));
    EXPECT_EQ(clamped[69], "5970");
    EXPECT_EQ(clamped[70], "8625");
    EXPECT_EQ(clamped[80], "1125");
    EXPECT_EQ(clamped[81], "1335");
}

TEST(SettingsFile, FullRecordRoundTripsOverwritingEveryField)
{
    const Settings full = fullRecord();
    const QByteArray file = writeSettings(full);
    // Quotes and line breaks in texts must not break the line structure.
    EXPECT_EQ(file.count("\r\n"), kSettingsLineCount);
    // No bare LF or CR may remain, since a break inside a text would move the fields after it to
    // other lines.
    EXPECT_EQ(file.count('\n'), kSettingsLineCount);
    EXPECT_EQ(file.count('\r'), kSettingsLineCount);

    const QList<QByteArray> lines = linesOf(file);
    EXPECT_EQ(lines[2], "\"C:\\docs\\a.htm\"");
    EXPECT_EQ(lines[3], "\"Fish & Chips.htm\"");
    EXPECT_EQ(lines[5], "~\"say \\\"hi\\\".htm\"");
    EXPECT_EQ(lines[6], "\"caf\xc3\xa9 \xe2\x82\xac.htm\"");  // UTF-8, no BOM
    EXPECT_EQ(lines[36], "\"\"");  // tag 1 caption: the empty text
    EXPECT_EQ(lines[37], "");      // tag 1 left tag: never set
    EXPECT_EQ(lines[39], "~\"two\\r\\nlines\"");
    EXPECT_EQ(lines[69], "5969.5");
    EXPECT_EQ(lines[81], "-3");
    EXPECT_TRUE(file.startsWith("\"\"\r\n\"\"\r\n"));

    // Reading onto two different records shows that the result comes from the file: the unset tag
    // 3, for one, must clear the texts that otherRecord() holds there.
    EXPECT_EQ(readOnto(file, otherRecord()), full);
    EXPECT_EQ(readOnto(file, Settings{}), full);
}

TEST(SettingsFile, AFileOfEightyTwoLinesReadsAsBeforeAndGetsColourTagsOn)
{
    // 82 lines; the six written out at the end of this test and the three of kHelpsOff make up the
    // full 91.
    const QByteArray old = kOldFullRecord;
    Settings off = otherRecord();
    off.colourTagsOn = false;
    Settings expected = fullRecord();
    expected.colourTagsOn = true;
    expected.pageCheck = {};
    expected.checkAsTypedOn = false;
    expected.previewScriptsOn = true;
    expected.keyScheme = KeyScheme::AsDesigned;
    expected.closeTagsOn = expected.completeNamesOn = expected.lineNumbersOn = false;
    const Settings read = readOnto(old, off);
    EXPECT_EQ(read, expected);
    // Written back: the same 82 lines, the switch and the check's lines after them.
    EXPECT_EQ(writeSettings(read), old + "#TRUE#\r\n0\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n0\r\n" + kHelpsOff);
}

// A file of 83 lines, from before the page check, and one of 85, from before
// Check as I Type: the lines they lack read as their defaults whatever the
// record held.
TEST(SettingsFile, AFileFromBeforeThePageCheckGetsItsDefaults)
{
    // The file grows below in the order the lines joined the format. Each length is read onto
    // fullRecord(), whose later fields differ from their defaults, so a default in the result has
    // to come from a line that is missing.
    const QByteArray old83 = QByteArray(kOldFullRecord) + "#FALSE#\r\n";
    Settings expected = fullRecord();
    expected.pageCheck = {};
    expected.checkAsTypedOn = false;
    expected.previewScriptsOn = true;
    expected.keyScheme = KeyScheme::AsDesigned;
    expected.closeTagsOn = expected.completeNamesOn = expected.lineNumbersOn = false;
    const Settings read = readOnto(old83, fullRecord());
    EXPECT_EQ(read, expected);
    EXPECT_EQ(writeSettings(read), old83 + "0\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n0\r\n" + kHelpsOff);

    const QByteArray old85 = old83 + "1\r\n#TRUE#\r\n";
    expected.pageCheck = fullRecord().pageCheck;
    EXPECT_EQ(readOnto(old85, fullRecord()), expected);
    // And one of 86, from before the preview: its scripts run.
    const QByteArray old86 = old85 + "#TRUE#\r\n";
    expected.checkAsTypedOn = true;
    EXPECT_EQ(readOnto(old86, fullRecord()), expected);
    // And one of 87, from before the choice of keys: the keys as designed.
    const QByteArray old87 = old86 + "#FALSE#\r\n";
    expected.previewScriptsOn = false;
    EXPECT_EQ(readOnto(old87, fullRecord()), expected);
    // Writing adds the four lines this file lacked: key scheme 0 and the three writing helps off.
    EXPECT_EQ(writeSettings(readOnto(old87, fullRecord())), old87 + "0\r\n" + kHelpsOff);
    // And one of 88, from before the writing helps: all three off.
    const QByteArray old88 = old87 + "1\r\n";
    expected.keyScheme = KeyScheme::Desktop;
    EXPECT_EQ(readOnto(old88, fullRecord()), expected);
    // With all 91 lines present nothing falls back to a default, even when the record read onto
    // holds defaults.
    EXPECT_EQ(readOnto(writeSettings(fullRecord()), Settings{}), fullRecord());
}

// Newer lines go after the old ones. One inserted among the first 82 would give an older reader
// the wrong field from there on, so those bytes have to stay as they were.
TEST(SettingsFile, ColourTagsComesAfterTheLinesAnOlderEditorReads)
{
    const QByteArray file = writeSettings(fullRecord());  // Colour Tags off
    EXPECT_EQ(file, QByteArray(kOldFullRecord) + "#FALSE#\r\n1\r\n#TRUE#\r\n#TRUE#\r\n#FALSE#\r\n1\r\n#TRUE#\r\n#TRUE#\r\n#TRUE#\r\n");
    // An older editor reads the first 82 lines and no more: the record it always read.
    Settings before = fullRecord();
    before.colourTagsOn = true;
    before.pageCheck = {};
    before.checkAsTypedOn = false;
    before.previewScriptsOn = true;
    before.keyScheme = KeyScheme::AsDesigned;
    before.closeTagsOn = before.completeNamesOn = before.lineNumbersOn = false;
    EXPECT_EQ(readOnto(firstLines(file, kOldLineCount), otherRecord()), before);
    EXPECT_TRUE(looksLikeSettings(firstLines(file, kOldLineCount)));
    // This one reads the switch too.
    EXPECT_EQ(readOnto(file, otherRecord()), fullRecord());
}

TEST(SettingsFile, ColourTagsIsOnUnlessItsLineSaysFalse)
{
    const struct {
        const char* line;
        bool on;
    } cases[] = {{"#FALSE#", false}, {"#TRUE#", true},     {"#false#", true}, {"0", true},
                 {"", true},         {"\"#FALSE#\"", true}, {"#FALSE# ", true}};
    for (const auto& c : cases) {
        const QByteArray file = withLine(kOldFullRecord, 83, c.line);
        // Both starting values are tried, so a value that was merely left alone cannot pass for
        // one that was read.
        for (const bool before : {false, true}) {
            Settings s = fullRecord();
            s.colourTagsOn = before;
            EXPECT_EQ(readOnto(file, s).colourTagsOn, c.on) << c.line << " onto " << before;
        }
    }
}

TEST(SettingsFile, OnlyTheFirstTwentyFiveUrlsAreWritten)
{
    Settings s;
    for (int i = 0; i < 30; ++i)
        s.urlHistory.append(QStringLiteral("u%1").arg(i));
    const Settings back = readOnto(writeSettings(s), Settings{});
    EXPECT_EQ(back.urlHistory, s.urlHistory.mid(0, 25));
}

// Texts: the written line, and the text that line reads back as.
struct TextCase {
    const char* name;
    const char* text;
    const char* line;
};

// Lets a failing case show its name in the test output in place of the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

const TextCase kTextCases[] = {
    {"empty text", "", "\"\""},
    {"backslashes stay plain", "C:\\docs\\a.htm", "\"C:\\docs\\a.htm\""},
    {"ampersand", "Fish & Chips", "\"Fish & Chips\""},
    {"tilde inside a plain text", "~x~", "\"~x~\""},
    {"quote", "say \"hi\"", "~\"say \\\"hi\\\"\""},
    {"quote and backslashes", "C:\\\"x\\", "~\"C:\\\\\\\"x\\\\\""},
    {"CR LF", "a\r\nb", "~\"a\\r\\nb\""},
    {"lone CR", "\r", "~\"\\r\""},
    {"lone LF at the end", "end\n", "~\"end\\n\""},
    {"non-ASCII", "caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
};

class SettingsText : public ::testing::TestWithParam<TextCase> {};

// Both directions are checked against the written line itself, since a mistake shared by encoder
// and decoder would survive a plain round trip.
TEST_P(SettingsText, EncodesAndDecodesBack)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(encodeText(u8(c.text)), u8(c.line));
    EXPECT_EQ(decodeText(u8(c.line)), std::optional<QString>(u8(c.text)));
}

INSTANTIATE_TEST_SUITE_P(SettingsCases, SettingsText, ::testing::ValuesIn(kTextCases));

struct NumberCase {
    double value;
    const char* line;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.line; }

// Numbers are written without an exponent, because decodeNumber() refuses one: 1e22 gets its 23
// digits. Minus zero loses its sign and still passes on the way back, as -0.0 compares equal to 0.
const NumberCase kNumberCases[] = {
    {5970, "5970"}, {-3, "-3"},   {5969.5, "5969.5"}, {0, "0"},
    {-0.0, "0"},    {0.1, "0.1"}, {-0.25, "-0.25"},   {1e22, "10000000000000000000000"},
};

class SettingsNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SettingsNumber, EncodesAndDecodesBack)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(encodeNumber(c.value), u8(c.line));
    EXPECT_EQ(decodeNumber(u8(c.line)), std::optional<double>(c.value));
}

INSTANTIATE_TEST_SUITE_P(SettingsCases, SettingsNumber, ::testing::ValuesIn(kNumberCases));

TEST(SettingsItems, BooleansAndNumbersWithoutAForm)
{
    EXPECT_EQ(encodeBoolean(true), u8("#TRUE#"));
    EXPECT_EQ(encodeBoolean(false), u8("#FALSE#"));
    // Nothing reads back as infinity or NaN; such a value is written as unset.
    EXPECT_EQ(encodeNumber(INFINITY), QString());
    EXPECT_EQ(encodeNumber(NAN), QString());
}

// One line through all three readers.
struct DecodeCase {
    const char* name;
    // A std::string, because some of the lines are put together from long runs of digits.
    std::string line;
    const char* text;  // nullptr: no text
    std::optional<double> number;
    std::optional<bool> boolean;
};

std::ostream& operator<<(std::ostream& os, const DecodeCase& c) { return os << c.name; }

// No line here yields more than one type, and the empty line yields none. A plain text ends at the
// next quote, an escaped one at the first quote without a backslash, and either may lack its
// closing quote. A number needs digits on both sides of a full stop. One too large for a double is
// refused, while one too small becomes zero.
const std::vector<DecodeCase> kDecodeCases = {
    {"empty line", "", nullptr, {}, {}},
    {"old format cut short by an inner quote", "\"a\"b\"", "a", {}, {}},
    {"rest after the closing quote ignored", "\"abc\" 12", "abc", {}, {}},
    {"plain without closing quote", "\"abc", "abc", {}, {}},
    {"escaped unknown escape keeps the character", "~\"\\q\\\\\"", "q\\", {}, {}},
    {"escaped without closing quote", "~\"a\\\"b", "a\"b", {}, {}},
    {"escaped trailing backslash", "~\"a\\", "a\\", {}, {}},
    {"escaped then junk", "~\"x\"junk", "x", {}, {}},
    {"tilde without quote", "~abc", nullptr, {}, {}},
    {"quoted number is a text", "\"5\"", "5", {}, {}},
    {"leading zeros", "007", nullptr, 7.0, {}},
    {"negative fraction", "-0.5", nullptr, -0.5, {}},
    {"long fraction", "2.500000000000000000000000000000001", nullptr, 2.5, {}},
    {"full stop without digits after", "12.", nullptr, {}, {}},
    {"full stop without digits before", ".5", nullptr, {}, {}},
    {"minus alone", "-", nullptr, {}, {}},
    {"plus sign", "+5", nullptr, {}, {}},
    {"leading blank", " 5", nullptr, {}, {}},
    {"trailing blank", "5 ", nullptr, {}, {}},
    {"exponent", "1e3", nullptr, {}, {}},
    {"comma", "1,5", nullptr, {}, {}},
    {"hex", "0x10", nullptr, {}, {}},
    {"too large to hold", "1" + std::string(400, '0'), nullptr, {}, {}},
    {"too small to hold", "-0." + std::string(400, '0') + "1", nullptr, 0.0, {}},
    {"largest double",
     std::string("17976931348623157081452742373170435679807056752584499659891747680315726078002853"
                 "87605895586327668781715404589535143824642343213268894641827684675467035375169860"
                 "49910576551282076245490090389328944075868508455133942304583236903222948165808559"
                 "332123348274797826204144723168738177180919299881250404026184124858368"),
     nullptr, 1.7976931348623157e308, {}},
    {"true", "#TRUE#", nullptr, {}, true},
    {"false", "#FALSE#", nullptr, {}, false},
    {"lower case Boolean", "#true#", nullptr, {}, {}},
    {"Boolean with blank", "#TRUE# ", nullptr, {}, {}},
    {"bare word", "TRUE", nullptr, {}, {}},
    {"control characters", "\x01\x7f", nullptr, {}, {}},
};

class SettingsDecode : public ::testing::TestWithParam<DecodeCase> {};

// The same line goes through all three readers, so a 5 in quotes must be accepted as a text and
// refused as a number.
TEST_P(SettingsDecode, ReadsOnlyItsType)
{
    const DecodeCase& c = GetParam();
    const QString line = QString::fromStdString(c.line);
    const std::optional<QString> text = c.text ? std::optional<QString>(u8(c.text)) : std::nullopt;
    EXPECT_EQ(decodeText(line), text);
    EXPECT_EQ(decodeNumber(line), c.number);
    EXPECT_EQ(decodeBoolean(line), c.boolean);
}

INSTANTIATE_TEST_SUITE_P(SettingsCases, SettingsDecode, ::testing::ValuesIn(kDecodeCases));

TEST(SettingsFile, OldWindows1252FileIsRead)
{
    const QByteArray file = writeSettings(fullRecord());
    // In Windows-1252 the bytes e9, 80, 93 and 94 are an accented e, the euro sign and the two
    // curly quotes. Standing alone like this they are not valid UTF-8, which is what makes the
    // reader take the older encoding.
    const QByteArray old = withLine(withLine(file, 3, "\"caf\xe9 \x80 \x93q\x94.htm\""), 4, "\"\x81\"");
    const Settings s = readOnto(old, Settings{});
    EXPECT_EQ(s.recentFiles[0], u8("caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d.htm"));
    // Windows-1252 assigns no character to byte 81, so it comes through as the code point of the
    // same number.
    EXPECT_EQ(s.recentFiles[1], QString(QChar(0x81)));
    EXPECT_EQ(s.recentFiles[3], fullRecord().recentFiles[3]);  // escaped form still read

    // One invalid byte anywhere makes the whole file Windows-1252.
    const QByteArray mixed = withLine(withLine(file, 3, "\"\xc3\xa9\""), 4, "\"\xe9\"");
    const Settings m = readOnto(mixed, Settings{});
    EXPECT_EQ(m.recentFiles[0], u8("\xc3\x83\xc2\xa9"));
    EXPECT_EQ(m.recentFiles[1], u8("\xc3\xa9"));
}

TEST(SettingsFile, TruncatedFileKeepsWhatItCannotReadAndTurnsTheSwitchesOff)
{
    const Settings full = fullRecord();
    const QList<QByteArray> lines = linesOf(writeSettings(full)).mid(0, 40);
    QByteArray withoutLastEnding = fileOf(lines);
    // The last line must count even without its ending, and a file with LF alone must read the
    // same.
    withoutLastEnding.chop(2);
    const QByteArray lfOnly = QByteArray(fileOf(lines)).replace("\r\n", "\n");

    Settings expected = otherRecord();
    expected.recentFiles = full.recentFiles;
    expected.urlHistory = full.urlHistory;
    expected.customTags[0] = full.customTags[0];
    expected.customTags[1] = full.customTags[1];
    expected.customTags[2].caption = full.customTags[2].caption;  // line 40
    // Missing lines turn these three off, although the colour switch, whose line is missing too,
    // comes out on.
    expected.toolbarOn = expected.netscapeTagsOn = expected.autoHelpOn = false;

    for (const QByteArray& file : {fileOf(lines), withoutLastEnding, lfOnly})
        EXPECT_EQ(readOnto(file, otherRecord()), expected) << file.size() << " bytes";

    // With no lines at all the recent files and addresses are emptied, while the custom tags,
    // window and font stay as they were.
    Settings nothing = otherRecord();
    nothing.recentFiles.fill(QString());
    nothing.urlHistory.clear();
    nothing.toolbarOn = nothing.netscapeTagsOn = nothing.autoHelpOn = false;
    EXPECT_EQ(readOnto(QByteArray(), otherRecord()), nothing);
}

// fullRecord()'s file with one line replaced, read onto otherRecord(): what
// differs from fullRecord().
struct DamageCase {
    const char* name;
    // Counted from 1 as in withLine(), so a number past the last line adds to the file.
    int line;
    std::string content;
    // Edits the expected record, which starts as fullRecord(). The second argument is
    // otherRecord(), for fields that keep what was held before the read.
    std::function<void(Settings& expected, const Settings& before)> effect;
};

std::ostream& operator<<(std::ostream& os, const DamageCase& c) { return os << c.name; }

// Where an effect copies from b, the line was refused and the old value stays. An empty line
// unsets the width and the left tag but leaves tag case alone. Addresses close up over a bad or
// empty line, so later ones move forward. The switches, the doctype and the key scheme fall back
// to fixed values instead. Tag case 1.6 rounds to 2, cursor placement -2.5 to -3, and centre style
// stops at INT_MAX, but a doctype of 0.5 is refused.
const std::vector<DamageCase> kDamageCases = {
    {"recent file holding a number", 3, "12",
     [](Settings& e, const Settings& b) { e.recentFiles[0] = b.recentFiles[0]; }},
    {"recent file empty line", 4, "", [](Settings& e, const Settings&) { e.recentFiles[1].clear(); }},
    {"URL holding a Boolean", 9, "#TRUE#",
     [](Settings& e, const Settings&) { e.urlHistory.removeFirst(); }},
    {"URL gap", 10, "\"\"", [](Settings& e, const Settings&) { e.urlHistory.removeAt(1); }},
    {"reserved line holding garbage", 1, "\x01garbage", [](Settings&, const Settings&) {}},
    {"custom caption holding a number", 34, "5",
     [](Settings& e, const Settings& b) { e.customTags[0].caption = b.customTags[0].caption; }},
    {"custom left tag empty line", 35, "",
     [](Settings& e, const Settings&) { e.customTags[0].leftTag.reset(); }},
    {"custom right tag empty text", 36, "\"\"",
     [](Settings& e, const Settings&) { e.customTags[0].rightTag = QString(); }},
    {"height holding a text", 70, "\"5970\"",
     [](Settings& e, const Settings& b) { e.windowHeight = b.windowHeight; }},
    {"width empty line", 71, "", [](Settings& e, const Settings&) { e.windowWidth.reset(); }},
    {"font name holding a number", 72, "12",
     [](Settings& e, const Settings& b) { e.editorFontName = b.editorFontName; }},
    {"font size holding a Boolean", 73, "#FALSE#",
     [](Settings& e, const Settings& b) { e.editorFontSize = b.editorFontSize; }},
    {"font bold too large to hold", 74, "9" + std::string(400, '9'),
     [](Settings& e, const Settings& b) { e.editorFontBold = b.editorFontBold; }},
    {"tag case garbage", 75, "abc", [](Settings& e, const Settings& b) { e.tagCase = b.tagCase; }},
    {"tag case empty line", 75, "", [](Settings& e, const Settings& b) { e.tagCase = b.tagCase; }},
    {"tag case fraction rounds", 75, "1.6", [](Settings& e, const Settings&) { e.tagCase = 2; }},
    {"placement half rounds away from zero", 76, "-2.5",
     [](Settings& e, const Settings&) { e.cursorPlacement = -3; }},
    {"centre style beyond int", 77, "99999999999",
     [](Settings& e, const Settings&) { e.centreStyle = INT_MAX; }},
    {"toolbar holding a number", 78, "1", [](Settings& e, const Settings&) { e.toolbarOn = false; }},
    {"netscape tags empty line", 79, "", [](Settings& e, const Settings&) { e.netscapeTagsOn = false; }},
    {"auto help lower case", 80, "#true#", [](Settings& e, const Settings&) { e.autoHelpOn = false; }},
    {"top holding garbage", 81, "12px",
     [](Settings& e, const Settings& b) { e.windowTop = b.windowTop; }},
    {"colour tags holding a number", 83, "0", [](Settings& e, const Settings&) { e.colourTagsOn = true; }},
    {"doctype beyond the choices", 84, "2", [](Settings& e, const Settings&) { e.pageCheck.doctype = {}; }},
    {"doctype fraction", 84, "0.5", [](Settings& e, const Settings&) { e.pageCheck.doctype = {}; }},
    {"doctype holding a Boolean", 84, "#TRUE#", [](Settings& e, const Settings&) { e.pageCheck.doctype = {}; }},
    {"accessibility holding a number", 85, "1",
     [](Settings& e, const Settings&) { e.pageCheck.accessibility = false; }},
    {"check as I type lower case", 86, "#true#", [](Settings& e, const Settings&) { e.checkAsTypedOn = false; }},
    {"preview scripts holding a number", 87, "0", [](Settings& e, const Settings&) { e.previewScriptsOn = true; }},
    {"keys beyond the choices", 88, "2", [](Settings& e, const Settings&) { e.keyScheme = KeyScheme::AsDesigned; }},
    {"keys holding a Boolean", 88, "#TRUE#", [](Settings& e, const Settings&) { e.keyScheme = KeyScheme::AsDesigned; }},
    {"keys holding text", 88, "\"Desktop\"", [](Settings& e, const Settings&) { e.keyScheme = KeyScheme::AsDesigned; }},
    {"close tags holding a number", 89, "1", [](Settings& e, const Settings&) { e.closeTagsOn = false; }},
    {"complete names empty line", 90, "", [](Settings& e, const Settings&) { e.completeNamesOn = false; }},
    {"line numbers lower case", 91, "#true#", [](Settings& e, const Settings&) { e.lineNumbersOn = false; }},
    {"line past the end ignored", 92, "#TRUE#", [](Settings&, const Settings&) {}},
};

class SettingsDamagedLine : public ::testing::TestWithParam<DamageCase> {};

// The whole record is compared, so damage that spilled over into a neighbouring field would fail
// too. Reading onto otherRecord() tells a kept value from a read one: a height that was kept is
// 4000, against 5969.5 in the file.
TEST_P(SettingsDamagedLine, AffectsOnlyItsField)
{
    const DamageCase& c = GetParam();
    const Settings before = otherRecord();
    Settings expected = fullRecord();
    c.effect(expected, before);
    const QByteArray file =
        withLine(writeSettings(fullRecord()), c.line, QByteArray::fromStdString(c.content));
    EXPECT_EQ(readOnto(file, before), expected);
}

INSTANTIATE_TEST_SUITE_P(SettingsCases, SettingsDamagedLine, ::testing::ValuesIn(kDamageCases));

// The 10000 lines added after the last known one must change nothing, and a line that is too long
// must not disturb the lines around it.
TEST(SettingsFile, LinesPastTheLimitReadAsEmpty)
{
    // The line with its quotes and CR LF is exactly as long as a line may be.
    Settings full = fullRecord();
    full.editorFontName = QString(int(kSettingsLineLimit) - 3, QLatin1Char('x'));
    QByteArray file = writeSettings(full);
    for (int i = 0; i < 10000; ++i)
        file += "\"past the end\"\r\n";
    EXPECT_EQ(readOnto(file, otherRecord()), full);

    // One byte more, and a megabyte of digits: empty lines, values never set.
    file = withLine(file, 72, '"' + QByteArray(kSettingsLineLimit - 2, 'x') + '"');
    file = withLine(file, 70, QByteArray(1 << 20, '7'));
    // Taken as empty lines, both fields become unset. Lines refused as damaged would have kept
    // 4000 and the font name of otherRecord().
    Settings expected = full;
    expected.windowHeight.reset();
    expected.editorFontName.reset();
    EXPECT_EQ(readOnto(file, otherRecord()), expected);
}

// Whatever the reader makes of random bytes, the writer must keep exactly.
TEST(SettingsFile, WhateverIsReadFromRandomBytesIsWrittenBack)
{
    // Parts of the format itself, such as quotes, escapes, line endings and digits, with bytes
    // that are valid UTF-8 and bytes that are not. The zero byte is built with a length, because
    // as a plain literal it would come out empty.
    const QByteArray pieces[] = {"\"", "~\"", "\\", "\r\n", "\n", "\r", "-", ".", "7", "0",
                                 "#TRUE#", "#FALSE#", "a", "\xe9", "\xc3\xa9", "\x80",
                                 QByteArray(1, '\0')};
    // A fixed seed brings up the same rounds on the next run, so the round number in a failure is
    // enough to find the bytes again.
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 1500);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            // One round in three uses plain random bytes. The others join pieces, which form
            // quoted texts, numbers and switches far more often.
            if (round % 3 == 0)
                bytes += char(byte(random));
            else
                bytes += pieces[piece(random)];
        }
        // The random bytes are read onto otherRecord(), the written file onto defaults. A value
        // kept from otherRecord() therefore has to travel through the written file for the two
        // records to match.
        const Settings read = readOnto(bytes, otherRecord());
        const QByteArray written = writeSettings(read);
        ASSERT_EQ(written.count('\n'), kSettingsLineCount) << "round " << round;
        ASSERT_EQ(readOnto(written, Settings{}), read) << "round " << round;
    }
}

struct GeometryCase {
    const char* name;
    // Unset stands for a file that holds no value for the field.
    std::optional<double> top, left, height, width;
    // Plain numbers, since none of the four is unset once clampGeometry() has run.
    double expectedTop, expectedLeft, expectedHeight, expectedWidth;
};

std::ostream& operator<<(std::ostream& os, const GeometryCase& c) { return os << c.name; }

// A value below its least, 1 for top and left and 3000 for height and width, is replaced by the
// default and not raised to the least: a top of 0.5 becomes 1125, not 1. Unset and NaN give the
// same defaults; NaN needs its own case because it compares false with every number. Values at or
// above the least keep their fractions, as 9000.5 does.
const GeometryCase kGeometryCases[] = {
    {"minimised window", -48000, -48000, 405, 2400, 1125, 1335, 5970, 8625},
    {"at the minimum", 1, 1, 3000, 3000, 1, 1, 3000, 3000},
    {"just below the minimum", 0.5, 0.99, 2999.5, 2999, 1125, 1335, 5970, 8625},
    {"never set", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1125, 1335, 5970, 8625},
    {"not a number", NAN, NAN, NAN, NAN, 1125, 1335, 5970, 8625},
    {"ordinary window", 200, 300, 9000.5, 12000, 200, 300, 9000.5, 12000},
};

class SettingsGeometry : public ::testing::TestWithParam<GeometryCase> {};

// Starts from fullRecord() and compares the whole record, so clamping must leave the other fields
// alone.
TEST_P(SettingsGeometry, ClampsBelowTheMinimum)
{
    const GeometryCase& c = GetParam();
    Settings s = fullRecord();
    s.windowTop = c.top;
    s.windowLeft = c.left;
    s.windowHeight = c.height;
    s.windowWidth = c.width;
    clampGeometry(s);

    Settings expected = fullRecord();
    expected.windowTop = c.expectedTop;
    expected.windowLeft = c.expectedLeft;
    expected.windowHeight = c.expectedHeight;
    expected.windowWidth = c.expectedWidth;
    EXPECT_EQ(s, expected);
}

INSTANTIATE_TEST_SUITE_P(SettingsCases, SettingsGeometry, ::testing::ValuesIn(kGeometryCases));

class SettingsFileOnDisk : public TempDirTest {
protected:
    // True only when the file opened and write() took the full count. The file is closed when f
    // goes out of scope, so a test can read it back at once.
    static bool writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    static Settings clamped(Settings s)
    {
        clampGeometry(s);
        return s;
    }
};

// loadSettingsFile() clamps where readSettings() does not, so a window saved while minimised, 405
// by 2400, comes back as 5970 by 8625.
TEST_F(SettingsFileOnDisk, LoadReadsTheFileAndClampsTheGeometry)
{
    Settings minimised = fullRecord();
    minimised.windowTop = minimised.windowLeft = -48000;
    minimised.windowHeight = 405;
    minimised.windowWidth = 2400;
    ASSERT_TRUE(writeBytes(path("tglm.ini"), writeSettings(minimised)));

    Settings s = otherRecord();
    EXPECT_TRUE(loadSettingsFile(path("tglm.ini"), s).ok());
    EXPECT_EQ(s, clamped(minimised));
    EXPECT_EQ(*s.windowHeight, 5970);
}

TEST_F(SettingsFileOnDisk, LoadWithoutAReadableFileOnlyClamps)
{
    // A folder in the place of the file, which has to be told apart from a file that is absent.
    ASSERT_TRUE(QDir().mkpath(path("dir/tglm.ini")));
    // Not a settings file: read as the program reads it, it changes nothing.
    ASSERT_TRUE(writeBytes(path("junk.ini"), QByteArray("<html>\n<p>a page</p>\n</html>\n")));
    // The junk file is read without trouble, so its kind is Done, yet ok() is false for it. Kind
    // Done alone does not mean that the record was filled from the file.
    const struct {
        QString file;
        FileResult::Kind kind;
    } cases[] = {{path("tglm.ini"), FileResult::Kind::Missing},
                 {path("dir/tglm.ini"), FileResult::Kind::Foreign},
                 {path("junk.ini"), FileResult::Kind::Done}};
    for (const auto& c : cases) {
        Settings s = otherRecord();
        // The height alone is below its least, so clamping is seen to replace one value and leave
        // the width at 4001.
        s.windowHeight = 405;
        Settings expected = s;
        expected.windowHeight = 5970;
        const SettingsRead read = loadSettingsFile(c.file, s);
        EXPECT_EQ(read.result.kind(), c.kind) << c.file.toStdString();
        EXPECT_FALSE(read.ok()) << c.file.toStdString();
        EXPECT_EQ(s, expected) << c.file.toStdString();
    }
}

TEST_F(SettingsFileOnDisk, AFileThatCannotBeReadIsSaidWhyAndKeptAside)
{
    // Sparse, past what is read of it.
    QFile large(path("tglm.ini"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(kSettingsFileLimit + 1));
    large.close();
    FileNotices notices;
    QStringList said;
    // Set before load(), because the notice is expected as soon as that call returns.
    notices.setSink([&said](const QString& text) { said << text; });
    SettingsStore store(workDir());
    store.setNotices(&notices);
    EXPECT_FALSE(store.load());
    EXPECT_EQ(store.lastRead().kind(), FileResult::Kind::TooLarge);
    EXPECT_EQ(said, QStringList({"tglm.ini could not be read (File too large): kept as "
                                 "tglm.ini.bak; defaults used."}));
    // After the save the oversized file, recognised by its size, is found under the backup name,
    // and a new file with the store's values has taken its place.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(QFileInfo(path("tglm.ini.bak")).size(), kSettingsFileLimit + 1);
    EXPECT_EQ(readBytes(path("tglm.ini")), writeSettings(store.values()));
}

// Listeners run in the order they were added and after the record is filled: the first one reads
// tag case from the store and must see the file's 0, not the default 2.
TEST_F(SettingsFileOnDisk, TheStoresListenersHearOfEachLoadInTurnWithTheRecordRead)
{
    ASSERT_TRUE(writeBytes(path("tglm.ini"), writeSettings(fullRecord())));
    SettingsStore store(workDir());
    QStringList heard;
    store.listen([&] { heard << QStringLiteral("first %1").arg(store.values().tagCase); });
    store.listen([&] { heard << QStringLiteral("second"); });
    EXPECT_TRUE(store.load());
    // A load that finds no file tells them too: the geometry was clamped.
    ASSERT_TRUE(QFile::remove(path("tglm.ini")));
    // The store still holds the tag case of the first load when no file is found, which is why the
    // same text is expected twice.
    EXPECT_FALSE(store.load());
    const QString read = QStringLiteral("first %1").arg(fullRecord().tagCase);
    EXPECT_EQ(heard, (QStringList{read, "second", read, "second"}));
}

// The old content is longer than the new, so writing over it in place without cutting it would
// leave old letters at the end.
TEST_F(SettingsFileOnDisk, SaveReplacesTheOldFileWhole)
{
    ASSERT_TRUE(writeBytes(path("tglm.ini"), QByteArray(20000, 'o')));
    EXPECT_TRUE(saveSettingsFile(path("tglm.ini"), fullRecord()));
    EXPECT_EQ(readBytes(path("tglm.ini")), writeSettings(fullRecord()));
}

TEST_F(SettingsFileOnDisk, FailedSaveReturnsFalseAndLeavesTheOldFileWhole)
{
    // A link is not followed, a folder not replaced, a missing folder not made.
    const QByteArray old = writeSettings(otherRecord());
    ASSERT_TRUE(writeBytes(path("elsewhere.ini"), old));
    ASSERT_TRUE(QFile::link(path("elsewhere.ini"), path("linked.ini")));
    ASSERT_TRUE(QDir().mkdir(path("tglm.ini")));

    for (const QString& target : {path("linked.ini"), path("missing/tglm.ini"), path("tglm.ini")})
        EXPECT_FALSE(saveSettingsFile(target, fullRecord())) << target.toStdString();

    EXPECT_EQ(readBytes(path("elsewhere.ini")), old);
    EXPECT_TRUE(QFileInfo(path("linked.ini")).isSymLink());
    EXPECT_FALSE(QFile::exists(path("missing")));
    EXPECT_TRUE(QFileInfo(path("tglm.ini")).isDir());
    // The three are elsewhere.ini, linked.ini and the tglm.ini folder. A fourth would be something
    // a failed save had left behind.
    EXPECT_EQ(QDir(workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);
}

}  // namespace

namespace {

struct MergeCase {
    const char* name;
    // The base is the list this editor and the file last had in common, mine is this editor's list
    // now, and theirs is what the file holds by then.
    QStringList mine, base, theirs, merged;
};

std::ostream& operator<<(std::ostream& os, const MergeCase& c) { return os << c.name; }

// What mine gained at its front since the base goes first, then theirs in its own order without
// repeats, cut to six. Opening b again counts as a gain, so b moves ahead of x. An entry gone from
// mine, such as c in the last case, is not taken as removed.
const MergeCase kMergeCases[] = {
    {"an entry each", {"a", "b", "c"}, {"b", "c"}, {"x", "b", "c"}, {"a", "x", "b", "c"}},
    {"an entry of mine opened again", {"b", "a", "c"}, {"a", "b", "c"}, {"x", "a", "b", "c"},
     {"b", "x", "a", "c"}},
    {"nothing new here", {"a", "b"}, {"a", "b"}, {"x", "y", "a"}, {"x", "y", "a"}},
    {"the same entry in both", {"x", "a"}, {"a"}, {"x", "b", "a"}, {"x", "b", "a"}},
    {"the list is full", {"n1", "n2", "a"}, {"a"}, {"t1", "t2", "t3", "t4", "t5", "a"},
     {"n1", "n2", "t1", "t2", "t3", "t4"}},
    {"pushed out by mine", {"n", "a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}, {"n", "a", "b", "c"}},
};

class MergeNewest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeNewest, KeepsWhatBothEditorsAdded)
{
    const MergeCase& c = GetParam();
    EXPECT_EQ(mergeNewest(c.mine, c.base, c.theirs, 6), c.merged);
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeNewest, ::testing::ValuesIn(kMergeCases));

// Two stores on the same directory play two editors that run at once.
class TwoEditors : public SettingsFileOnDisk {};

TEST_F(TwoEditors, EachKeepsTheOthersRecentFilesAndUrls)
{
    // The first start: no file yet for either.
    SettingsStore first(workDir());
    SettingsStore second(workDir());
    EXPECT_FALSE(first.load());
    EXPECT_TRUE(first.missing());
    EXPECT_FALSE(second.load());

    first.values().recentFiles[0] = "/docs/first.html";
    first.values().urlHistory = QStringList{"http://first.example/"};
    ASSERT_TRUE(first.save());

    // This store loaded before the other saved and knows nothing of first.html, so a plain
    // overwrite would lose that entry.
    second.values().recentFiles[0] = "/docs/second.html";
    second.values().urlHistory = QStringList{"http://second.example/"};
    second.values().tagCase = 1;
    ASSERT_TRUE(second.save());

    Settings s;
    ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), s).ok());
    // The entry of the store that saved last comes first, and the one already in the file follows
    // it.
    EXPECT_EQ(s.recentFiles[0], "/docs/second.html");
    EXPECT_EQ(s.recentFiles[1], "/docs/first.html");
    EXPECT_EQ(s.urlHistory, QStringList({"http://second.example/", "http://first.example/"}));
    // Every other value is the writer's own.
    EXPECT_EQ(s.tagCase, 1);

    // The first editor writes again: the second's entries stay, and so do its lists.
    first.values().tagCase = 3;
    ASSERT_TRUE(first.save());
    ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), s).ok());
    EXPECT_EQ(s.recentFiles[0], "/docs/second.html");
    EXPECT_EQ(s.recentFiles[1], "/docs/first.html");
    // Single values are not merged: the last writer's 3 replaces the 1 saved by the other store.
    EXPECT_EQ(s.tagCase, 3);
    // Saving also brings the merged list back into the store's own record, so it shows the other
    // editor's files without a new load.
    EXPECT_EQ(first.values().recentFiles[0], "/docs/second.html");
}

// Lists are joined with those found in the file, while the colour switch is the saving store's
// own: off is written although the other record had it on.
TEST_F(TwoEditors, AnOlderEditorsFileKeepsItsListsAndLeavesThisEditorsColourTags)
{
    SettingsStore store(workDir());
    EXPECT_FALSE(store.load());
    store.values().colourTagsOn = false;
    ASSERT_TRUE(store.save());

    // An editor that writes 82 lines replaces the file meanwhile.
    Settings theirs;
    theirs.recentFiles[0] = "/docs/theirs.html";
    QByteArray old = writeSettings(theirs);
    old.chop(QByteArray("#TRUE#\r\n0\r\n").size());
    ASSERT_TRUE(writeBytes(path("tglm.ini"), old));

    store.values().recentFiles[0] = "/docs/mine.html";
    ASSERT_TRUE(store.save());
    Settings s;
    ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), s).ok());
    EXPECT_EQ(s.recentFiles[0], "/docs/mine.html");
    EXPECT_EQ(s.recentFiles[1], "/docs/theirs.html");
    EXPECT_FALSE(s.colourTagsOn);
}

TEST_F(TwoEditors, AFileOfAnotherFormatIsKeptAsBak)
{
    const QByteArray foreign = "[General]\nfont=Sans\ntoolbar=false\n";
    ASSERT_TRUE(writeBytes(path("tglm.ini"), foreign));
    SettingsStore store(workDir());
    EXPECT_FALSE(store.load());
    // A file does exist, so this must not pass for a first start, even though load() returns false
    // in both cases.
    EXPECT_FALSE(store.missing());
    EXPECT_TRUE(store.values().toolbarOn);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readBytes(path("tglm.ini.bak")), foreign);
    EXPECT_EQ(readBytes(path("tglm.ini")), writeSettings(store.values()));
    // Kept once: the next write leaves the backup alone.
    store.values().tagCase = 1;
    // By now tglm.ini holds settings, and backing it up again would put those over the foreign
    // content.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readBytes(path("tglm.ini.bak")), foreign);
}

}  // namespace
