/*
 * Checks the two halves of keeping mixed line endings: LineHasher turns a text into one hash per
 * line, and endingsFor uses old and new hashes to give surviving lines their old endings back. The
 * hasher tests require that hashes do not depend on how the text is cut into pieces and that small
 * differences show. The matching tests then write lines as single letters and endings as C, L and
 * R, so a case reads as a few short strings.
 */
#include "core/text/MixedEndings.h"

#include <gtest/gtest.h>

#include <QString>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// Gives one hash more than there are breaks: the text after the last break counts as a line even
// when it is empty, so an empty text has one hash.
std::vector<quint64> hashed(QStringView text, LineHasher::Breaks breaks = LineHasher::Breaks::Newline)
{
    LineHasher hasher(breaks);
    hasher.add(text);
    return hasher.finish();
}

// Lines of every length around the four and eight units taken at a time, with
// characters beyond Latin-1 and empty lines among them.
const QString kLines = QStringLiteral(
    "\na\nab\nabc\nabcd\nabcde\nabcdefg\nabcdefgh\nabcdefghi\n\u00e9t\u00e9 \u20ac\n\n"
    "<p class=x>seventeen chars</p>\nlast");

TEST(LineHasher, AnyCutOfThePiecesGivesTheSameHashes)
{
    const std::vector<quint64> whole = hashed(kLines);
    ASSERT_EQ(whole.size(), size_t(kLines.count(QLatin1Char('\n')) + 1));
    // Piece sizes from 1 to 9 fall on both sides of four and eight units, so lines are cut inside
    // a group as well as between groups.
    for (int cut = 1; cut <= 9; ++cut) {
        SCOPED_TRACE(cut);
        LineHasher hasher(LineHasher::Breaks::Newline);
        for (qsizetype at = 0; at < kLines.size(); at += cut)
            hasher.add(QStringView(kLines).mid(at, cut));
        EXPECT_EQ(hasher.finish(), whole);
    }
    // Two cuts anywhere.
    for (qsizetype a = 0; a <= kLines.size(); a += 3) {
        // Starting at `a` makes the middle piece empty the first time, and the outer pieces are
        // empty at the ends of the text; an empty piece must change nothing.
        for (qsizetype b = a; b <= kLines.size(); b += 5) {
            LineHasher hasher(LineHasher::Breaks::Newline);
            hasher.add(QStringView(kLines).first(a));
            hasher.add(QStringView(kLines).sliced(a, b - a));
            hasher.add(QStringView(kLines).sliced(b));
            ASSERT_EQ(hasher.finish(), whole) << a << ' ' << b;
        }
    }
}

TEST(LineHasher, BlocksOfAPageEndLinesOnlyWhereAsked)
{
    QString blocks = kLines;
    blocks.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    EXPECT_EQ(hashed(blocks, LineHasher::Breaks::NewlineOrParagraph), hashed(kLines));
    // By default a paragraph separator is an ordinary character, so the whole text is one line.
    EXPECT_EQ(hashed(blocks).size(), 1u);
}

TEST(LineHasher, LinesDifferingAnywhereHashApart)
{
    const QString base = QStringLiteral("<td align=right>12345</td>");
    const quint64 same = hashed(base).front();
    for (qsizetype i = 0; i < base.size(); ++i) {
        QString other = base;
        // Flipping the lowest bit changes any character by the least amount, such as '1' to '0',
        // and makes no line break out of this text.
        other[i] = QChar(other[i].unicode() ^ 1);
        EXPECT_NE(hashed(other).front(), same) << i;
    }
    // Trailing zero characters are not lost in the last word.
    const QString a = QStringLiteral("a");
    EXPECT_NE(hashed(a).front(), hashed(a + QChar(0)).front());
    EXPECT_NE(hashed(QString()).front(), hashed(QString(QChar(0))).front());
}

// endingsFor through hashes of one-letter lines: "abc" is three lines.
std::vector<quint64> lines(const char* letters, bool finalBreak)
{
    QString text;
    for (const char* p = letters; *p; ++p)
        text += QString(QLatin1Char(*p)) + QLatin1Char('\n');
    // With the final break kept, "abc" becomes three breaks and four hashes, the last one for the
    // empty line after them.
    if (!finalBreak && !text.isEmpty())
        text.chop(1);
    return hashed(text);
}

// `wasEndings` needs one letter for each letter of `was`, and `expected` one for each letter of
// `now`.
struct MatchCase {
    const char* name;
    const char* was;
    const char* wasEndings;  // one letter a break: C CRLF, L LF, R CR
    const char* now;
    const char* expected;  // the endings of the breaks now
};

std::ostream& operator<<(std::ostream& os, const MatchCase& c) { return os << c.name; }

std::vector<LineEnding> endings(const char* letters)
{
    std::vector<LineEnding> out;
    // Any letter other than C and L is read as CR.
    for (const char* p = letters; *p; ++p)
        out.push_back(*p == 'C' ? LineEnding::CRLF : *p == 'L' ? LineEnding::LF : LineEnding::CR);
    return out;
}

class EndingsFor : public ::testing::TestWithParam<MatchCase> {};

// The most used ending is LF in every case; a break not kept shows as L.
TEST_P(EndingsFor, PairsTheLinesThatAreStillThere)
{
    const MatchCase& c = GetParam();
    const MixedEndings was{lines(c.was, true), endings(c.wasEndings)};
    // endingsFor is given one break fewer than there are hashes, as the last line has no break
    // after it.
    ASSERT_EQ(was.breaks.size() + 1, was.lineHashes.size());
    EXPECT_EQ(endingsFor(was, lines(c.now, true), LineEnding::LF), endings(c.expected));
}

// When X and Y go into "abcdef", they get L and the old lines keep C, R, C, C, R, C, giving
// CLRCCRLC. Pairs keep their order: with "a" moved to the end, b, c and d are paired and "a"
// counts as new.
INSTANTIATE_TEST_SUITE_P(MixedEndings, EndingsFor, ::testing::ValuesIn(std::vector<MatchCase>{
    {"unchanged", "abcd", "CRLC", "abcd", "CRLC"},
    {"one changed in place", "abcd", "CRCC", "abXd", "CRLC"},
    {"scattered changes, same count", "abcdefgh", "CCCCCCCC", "aXcdYfZh", "CLCCLCLC"},
    {"inserted in two places", "abcdef", "CRCCRC", "aXbcdeYf", "CLRCCRLC"},
    {"removed in two places", "abcdef", "CRCCRC", "acdf", "CCCC"},
    {"moved to the end", "abcd", "RCCC", "bcda", "CCCL"},
    {"repeated lines between unique ones", "axaxbxbx", "CRCRCRCR", "axaxQbxbx", "CRCRLCRCR"},
    {"everything new", "abc", "CRC", "xyz", "LLL"},
    {"emptied", "abc", "CRC", "", ""},
}), [](const auto& info) {
    std::string out;
    // GoogleTest accepts only letters, digits and underscores in these names, so blanks and commas
    // are replaced. The cast is needed because isalnum is undefined for negative char values.
    for (const char* p = info.param.name; *p; ++p)
        out += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return out;
});

}  // namespace
