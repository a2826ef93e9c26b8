/*
 * Checks the arithmetic between a caret's offset in the page and its line and column, in both
 * directions, along with finding a line's start and reading a line number that was typed in.
 * Offsets count UTF-16 units from 0, while lines and columns start at 1 and a surrogate pair takes
 * up one column. Tables of cases are run first on the text in one piece, then through a piece
 * source that cuts it at every smaller size, so state lost between two pieces shows up as a wrong
 * answer.
 */
#include "core/text/LinePlaces.h"
#include "core/text/TextBuffer.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <climits>

// Kept outside the unnamed namespace because googletest finds it by argument-dependent lookup,
// which searches the namespace LinePlace belongs to.
static void PrintTo(const LinePlace& p, std::ostream* os)
{
    *os << "line " << p.line << ", column " << p.column << " of " << p.lines;
}

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The text handed out in pieces of `size` units, as a page control may.
PieceSource inPieces(const QString& text, int size)
{
    // The text is captured by value, so the source stays usable after the caller's string is gone.
    // The min shortens the last piece: 5 units in pieces of 2 go out as 2, 2 and 1. Empty text
    // hands out no piece at all, and `size` must be above zero or the loop would not advance.
    return [text, size](const std::function<void(QStringView)>& piece) {
        for (qsizetype at = 0; at < text.size(); at += size)
            piece(QStringView(text).sliced(at, std::min<qsizetype>(size, text.size() - at)));
    };
}

struct PlaceCase {
    const char* name;
    const char* text;
    // In UTF-16 units, not bytes of `text` or characters, and it may lie outside the text.
    int position;
    LinePlace expected;
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c) { return os << c.name; }

const PlaceCase kPlaceCases[] = {
    {"empty page", "", 0, {1, 1, 1}},
    {"start of a line", "abc", 0, {1, 1, 1}},
    {"end of the text", "abc", 3, {1, 4, 1}},
    {"before a line break", "a\nb", 1, {1, 2, 2}},
    {"after a line break", "a\nb", 2, {2, 1, 2}},
    {"a break at the end makes an empty last line", "a\n", 2, {2, 1, 2}},
    {"paragraph separator breaks a line", "a\xe2\x80\xa9" "bc", 4, {2, 3, 2}},
    {"both kinds of break", "one\ntwo\xe2\x80\xa9three", 10, {3, 3, 3}},
    {"lines after the caret are counted", "ab\ncd\n\nef", 1, {1, 2, 4}},
    {"empty lines", "\n\n", 1, {2, 1, 3}},
    {"CR alone breaks no line", "a\rb", 3, {1, 4, 1}},
    {"a surrogate pair is one character", "x\xf0\x9f\x98\x80y", 4, {1, 4, 1}},
    {"pairs before the line do not count", "\xf0\x9f\x98\x80\nab", 4, {2, 2, 2}},
    {"past the end is the end", "ab\nc", 99, {2, 2, 2}},
    {"before the start is the start", "ab\nc", -5, {1, 1, 2}},
};

class LinePlaceCases : public ::testing::TestWithParam<PlaceCase> {};

// The same answer from the page in one piece and cut anywhere, pairs and
// line breaks cut from what follows them too.
TEST_P(LinePlaceCases, AnswersForTheWholeTextHoweverItIsCut)
{
    const PlaceCase& c = GetParam();
    const QString text = u(c.text);
    const TextBuffer page(text);
    EXPECT_EQ(linePlaceAt(page, c.position), c.expected);
    // Texts of one unit or none skip this loop, as there is nowhere to cut them.
    for (int size = 1; size < text.size(); ++size)
        EXPECT_EQ(linePlaceAt(inPieces(text, size), c.position), c.expected) << "pieces of " << size;
}

INSTANTIATE_TEST_SUITE_P(Cases, LinePlaceCases, ::testing::ValuesIn(kPlaceCases), caseName<PlaceCase>);

TEST(LinePlaces, ALongLineCountsItsCharactersWhereverItIsCut)
{
    const QString text = u("<p>\n") + QString(5000, QLatin1Char('x')) + u("\n</p>");
    for (int size : {1, 160, 2048, 4999})
        EXPECT_EQ(linePlaceAt(inPieces(text, size), 4 + 4321), (LinePlace{2, 4322, 3}))
            << "pieces of " << size;
}

struct StartCase {
    const char* name;
    const char* text;
    int line;
    // The offset of the line's first unit.
    int expected;
};

std::ostream& operator<<(std::ostream& os, const StartCase& c) { return os << c.name; }

// "one", "two", an empty line and "last".
const char* const kFourLines = "one\ntwo\xe2\x80\xa9\nlast";

const StartCase kStartCases[] = {
    {"line 0 is the first", kFourLines, 0, 0},
    {"a negative line is the first", kFourLines, -5, 0},
    {"least int", kFourLines, INT_MIN, 0},
    {"line 1", kFourLines, 1, 0},
    {"after a line break", kFourLines, 2, 4},
    {"after a paragraph separator", kFourLines, 3, 8},
    {"the last line", kFourLines, 4, 9},
    {"one past the end is the last line", kFourLines, 5, 9},
    {"largest int", kFourLines, INT_MAX, 9},
    {"an empty page", "", 3, 0},
    {"an empty last line", "a\n", 7, 2},
};

class LineStartCases : public ::testing::TestWithParam<StartCase> {};

TEST_P(LineStartCases, ClampedToThePage)
{
    const StartCase& c = GetParam();
    const QString text = u(c.text);
    EXPECT_EQ(lineStartOf(TextBuffer(text), c.line), c.expected);
    for (int size = 1; size < text.size(); ++size)
        EXPECT_EQ(lineStartOf(inPieces(text, size), c.line), c.expected) << "pieces of " << size;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineStartCases, ::testing::ValuesIn(kStartCases), caseName<StartCase>);

// Every place between characters read back from its line and column, the
// text whole and in pieces of every size (a pair may be cut between two).
TEST(PlaceOf, ReadsBackTheLineAndColumnOfEveryPlace)
{
    const QString text = u("a\xf0\x9f\x98\x80" "b\n\n\xe2\x80\xa9x\xf0\x9f\x98\x80\xf0\x9f\x98\x80\ny");
    for (int p = 0; p <= text.size(); ++p) {
        if (p > 0 && text.at(p).isLowSurrogate() && p < text.size())
            continue;  // inside a pair: no place of its own
        const LinePlace place = linePlaceAt(TextBuffer(text), p);
        EXPECT_EQ(placeOf(TextBuffer(text), place.line, place.column), p) << "place " << p;
        for (int size = 1; size < text.size(); ++size)
            EXPECT_EQ(placeOf(inPieces(text, size), place.line, place.column), p)
                << "place " << p << ", pieces of " << size;
    }
}

TEST(PlaceOf, HeldToTheLineAndThePage)
{
    const QString text = u(kFourLines);
    EXPECT_EQ(placeOf(TextBuffer(text), 1, 99), 3);       // the end of "one"
    EXPECT_EQ(placeOf(TextBuffer(text), 3, 5), 8);        // an empty line
    EXPECT_EQ(placeOf(TextBuffer(text), 0, 0), 0);
    EXPECT_EQ(placeOf(TextBuffer(text), 4, 2), 10);
    // Here a line too far gives the end of the text, 13, whatever the column, whereas lineStartOf
    // answers such a line with the start of the last one, 9.
    EXPECT_EQ(placeOf(TextBuffer(text), 5, 1), text.size());  // past the last line
    EXPECT_EQ(placeOf(TextBuffer(text), INT_MAX, INT_MAX), text.size());
    EXPECT_EQ(placeOf(TextBuffer(QString()), 2, 2), 0);
}

struct TypedCase {
    const char* name;
    const char* typed;
    // No value means the text is not a number, which keeps it apart from a typed 0.
    std::optional<int> expected;
};

std::ostream& operator<<(std::ostream& os, const TypedCase& c) { return os << c.name; }

// Numbers too large for int are held to its limits rather than refused, and lineStartOf and
// placeOf accept INT_MAX as a line. Zero and negative numbers pass through unchanged, because
// clamping to the page happens in those functions.
const TypedCase kTypedCases[] = {
    {"empty", "", std::nullopt},
    {"blanks only", "  ", std::nullopt},
    {"a number", "812", 812},
    {"blanks around it", " 12\t", 12},
    {"plus sign", "+3", 3},
    {"zero", "0", 0},
    {"negative", "-4", -4},
    {"sign alone", "-", std::nullopt},
    {"letters after the digits", "12a", std::nullopt},
    {"a fraction", "1.5", std::nullopt},
    {"two numbers", "1 2", std::nullopt},
    {"hex", "0x10", std::nullopt},
    {"digits of another script", "\xd9\xa3", std::nullopt},
    {"beyond int", "99999999999999999999999", INT_MAX},
    {"below int", "-99999999999999999999999", INT_MIN},
};

class TypedLineNumberCases : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedLineNumberCases, ReadsANumberOrNothing)
{
    EXPECT_EQ(typedLineNumber(u(GetParam().typed)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedLineNumberCases, ::testing::ValuesIn(kTypedCases),
                         caseName<TypedCase>);

}  // namespace
