/*
 * Pins how six characters of colour text become three numbers and how numbers become text again.
 * The table covers odd input to splitColourText, and the last test sends values through
 * joinColourText and back.
 */
#include "core/builders/ColourText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    const char* text;
    int red;
    int green;
    int blue;
};

std::ostream& operator<<(std::ostream& os, const SplitCase& c) { return os << c.name; }

// The text is cut into pairs by position before any digit is read. So #FF00FF gives the pairs #F,
// F0 and 0F, which read as 0, 240 and 15. A stop ends only its own pair: 1Z reads as 1. The
// literal of the last row is split because the hex escape would otherwise swallow the digit 1
// after it.
const SplitCase kSplitCases[] = {
    {"upper case", "FF8000", 255, 128, 0},
    {"lower case", "ff00ff", 255, 0, 255},
    {"mixed case", "aBcDeF", 171, 205, 239},
    {"letters outside hex read as 0", "ZZ8000", 0, 128, 0},
    {"five characters", "ABCDE", 171, 205, 14},
    {"empty", "", 0, 0, 0},
    {"one character", "7", 7, 0, 0},
    {"after the sixth ignored", "0000FF12", 0, 0, 255},
    {"leading number sign stops the first pair", "#FF00FF", 0, 240, 15},
    {"a digit then a stop", "1Z2Y3X", 1, 2, 3},
    {"blank before a digit skipped", " F F F", 15, 15, 15},
    {"blank after a digit skipped", "F F F ", 15, 15, 15},
    {"tab and line feed skipped", "\tA\nB0C", 10, 11, 12},
    {"carriage return is a stop", "\rA0000", 0, 0, 0},
    {"blanks only", "      ", 0, 0, 0},
    {"non-ASCII digit is a stop", "\xd9\xa1" "1FFFF", 0, 255, 255},
};

class SplitColourTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitColourTextTest, ReadsThreePairs)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(splitColourText(QString::fromUtf8(c.text)), (ColourValues{c.red, c.green, c.blue}));
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitColourTextTest, ::testing::ValuesIn(kSplitCases));

TEST(ColourTextTest, PairsAreTwoUpperCaseDigits)
{
    EXPECT_EQ(hexPair(0), "00");
    EXPECT_EQ(hexPair(10), "0A");
    EXPECT_EQ(hexPair(171), "AB");
    EXPECT_EQ(hexPair(255), "FF");
    EXPECT_EQ(joinColourText({255, 128, 0}), "FF8000");
    EXPECT_EQ(joinColourText({10, 0, 255}), "0A00FF");
}

TEST(ColourTextTest, EveryComponentSurvivesJoinAndSplit)
{
    for (int v = 0; v <= 255; ++v) {
        // Each component takes all 256 values over the loop, because 7 and 256 share no factor.
        // For 100 the colour is 100, 155 and 188.
        const ColourValues c{v, 255 - v, (v * 7) % 256};
        ASSERT_EQ(splitColourText(joinColourText(c)), c) << v;
    }
}

}  // namespace
