/*
 * Checks the two results made from a character code: the numeric reference as markup, and the
 * character itself.
 */
#include "core/builders/AsciiBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiBuilder, ReferenceInPlainDecimal)
{
    // Covers both ends of 1 to 255; the number has no leading zeros.
    const struct { int code; const char* reference; } cases[] = {
        {1, "&#1;"}, {9, "&#9;"}, {65, "&#65;"}, {160, "&#160;"}, {255, "&#255;"}};
    for (const auto& c : cases) {
        const TagPair pair = buildCharacterReference(c.code);
        EXPECT_EQ(pair.left, c.reference);
        EXPECT_EQ(pair.right, "");
    }
}

TEST(AsciiBuilder, CharacterFromTheWesternSet)
{
    // Codes 128 and 150 show that the set is not Latin-1, where they would be control characters;
    // 160 and 255 map to the same code point.
    EXPECT_EQ(ansiCharacter(65), "A");
    EXPECT_EQ(ansiCharacter(1), QString(QChar(1)));
    EXPECT_EQ(ansiCharacter(128), QString(QChar(0x20ac)));  // euro sign
    EXPECT_EQ(ansiCharacter(150), QString(QChar(0x2013)));  // en dash
    EXPECT_EQ(ansiCharacter(160), QString(QChar(0xa0)));
    EXPECT_EQ(ansiCharacter(255), QString(QChar(0xff)));
    // Bytes the set leaves undefined, and codes outside it, make no character.
    for (int code : {0, 0x81, 0x8d, 0x8f, 0x90, 0x9d, 256})
        EXPECT_EQ(ansiCharacter(code), "") << code;
}

}  // namespace
