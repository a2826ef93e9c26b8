// Bytes that are no character in a page's encoding: shown as marks, saved
// back as they were whatever else was edited, never as U+FFFD.
#include "core/pages/DocumentCodec.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct InvalidCase {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    qsizetype invalid;  // bytes that are no character
    qsizetype at;       // where the first of them is
};

std::ostream& operator<<(std::ostream& os, const InvalidCase& c) { return os << c.name; }

const QByteArray kUtf8Head("<meta charset=\"utf-8\">\n");
const QByteArray kSjisHead("<meta charset=\"shift_jis\">\n");
// "Nihon" in Shift_JIS.
const QByteArray kNihon("\x93\xFA\x96\x7B");

std::vector<InvalidCase> invalidCases()
{
    using E = TextEncoding;
    const auto at = [](const QByteArray& bytes, const char* mark) { return bytes.indexOf(mark); };
    const QByteArray start = "\xFF" + kUtf8Head + "<p>caf\xC3\xA9</p>\n";
    const QByteArray middle = kUtf8Head + "<p>caf\xFF\xC3\xA9</p>\n";
    const QByteArray end = kUtf8Head + "<p>caf\xC3\xA9</p>\n\xFF";
    const QByteArray cut = kUtf8Head + "<p>caf\xC3\xA9</p>\n\xE4\xB8";
    const QByteArray brokenPair = kSjisHead + "<p>" + kNihon + "\x82 " + kNihon + "</p>\n";
    const QByteArray sjisCut = kSjisHead + "<p>" + kNihon + "</p>\x93";
    const QByteArray unassigned = kSjisHead + "<p>\x85\x40" + kNihon + "</p>\n";
    return {
        {"stray byte at the start", start, E::Utf8, 1, 0},
        {"stray byte in the middle", middle, E::Utf8, 1, at(middle, "\xFF")},
        {"stray byte at the end", end, E::Utf8, 1, end.size() - 1},
        {"sequence cut off at the end", cut, E::Utf8, 2, cut.size() - 2},
        {"broken Shift_JIS pair", brokenPair, E::ShiftJis, 1, at(brokenPair, "\x82 ")},
        {"Shift_JIS pair cut off at the end", sjisCut, E::ShiftJis, 1, sjisCut.size() - 1},
        {"pair Shift_JIS leaves unassigned", unassigned, E::ShiftJis, 2, at(unassigned, "\x85")},
    };
}

class InvalidBytes : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidBytes, ShowAsMarksAndGoBackAsTheyWere)
{
    const InvalidCase& c = GetParam();
    const DecodedDocument doc = decodeDocument(c.bytes);
    EXPECT_EQ(encodingKey(doc.format.encoding), encodingKey(c.encoding));
    EXPECT_EQ(doc.invalidBytes, c.invalid);
    EXPECT_TRUE(doc.format.rawBytes);
    EXPECT_EQ(doc.text.count(QChar(0xFDEF)), c.invalid);
    EXPECT_FALSE(doc.text.contains(QChar::ReplacementCharacter));
    // The scratch files hold the page as UTF-8: the marks live through it.
    EXPECT_EQ(QString::fromUtf8(doc.text.toUtf8()), doc.text);

    DocumentFormat format = doc.format;
    EXPECT_EQ(encodeDocument(doc.text, format), c.bytes);

    // Edits before, beside and after them.
    const qsizetype mark = doc.text.indexOf(QChar(0xFDEF)) - 1;
    ASSERT_GE(mark, 0);
    QString edited = doc.text;
    edited.insert(mark, u'Z');
    edited.prepend(u'X');
    edited.append(u'Y');
    const QByteArray expected = "X" + c.bytes.left(c.at) + "Z" + c.bytes.mid(c.at) + "Y";
    EXPECT_EQ(encodeDocument(edited, format), expected);
    // Deleting a mark deletes its byte, and only that.
    QString deleted = doc.text;
    deleted.remove(mark, 2);
    EXPECT_EQ(encodeDocument(deleted, format), c.bytes.left(c.at) + c.bytes.mid(c.at + 1));
}

INSTANTIATE_TEST_SUITE_P(Pages, InvalidBytes, ::testing::ValuesIn(invalidCases()),
                         caseName<InvalidCase>);

// The five bytes Windows-1252 leaves undefined stay what they were: controls.
TEST(InvalidBytesWindows1252, UndefinedBytesAreTheirControls)
{
    const QByteArray bytes("<meta charset=\"windows-1252\">\x81\x8D\x8F\x90\x9D\n");
    const DecodedDocument doc = decodeDocument(bytes);
    EXPECT_EQ(doc.format.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(doc.invalidBytes, 0);
    EXPECT_FALSE(doc.format.rawBytes);
    EXPECT_TRUE(doc.text.endsWith(QStringLiteral("\u0081\u008D\u008F\u0090\u009D\n")));
    DocumentFormat format = doc.format;
    EXPECT_EQ(encodeDocument(doc.text, format), bytes);
}

// What the person typed is a character, even where it looks like a mark.
TEST(InvalidBytesTyped, ACharacterOfTheMarksRangeStaysACharacter)
{
    const QByteArray bytes = kUtf8Head + "a\xFF";
    const DecodedDocument doc = decodeDocument(bytes);
    ASSERT_TRUE(doc.format.rawBytes);
    DocumentFormat format = doc.format;
    EXPECT_EQ(encodeDocument(doc.text + QChar(0xF7E9), format), bytes + "\xEF\x9F\xA9");

    const DecodedDocument sjis = decodeDocument(kSjisHead + "\x82");
    ASSERT_TRUE(sjis.format.rawBytes);
    format = sjis.format;
    EXPECT_EQ(encodeDocument(sjis.text + QChar(0xF7E9), format), kSjisHead + "\x82&#xF7E9;");

    // In a page whose file held no such bytes even the pair is two characters.
    DocumentFormat plain{TextEncoding::Utf8, LineEnding::LF};
    EXPECT_EQ(encodeDocument(QStringLiteral("\uF7E9\uFDEF"), plain), QByteArray("\xEF\x9F\xA9\xEF\xB7\xAF"));
}

}  // namespace
