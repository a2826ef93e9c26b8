/*
 * Runs the shared find cases against TextBuffer, checking both the returned position and the
 * selection that find leaves behind, which must be empty after a miss.
 */
#include "core/text/TextBuffer.h"
#include "support/FindCases.h"

#include <gtest/gtest.h>

namespace {

class TextBufferFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(TextBufferFind, FindsAndSelects)
{
    const FindCase& c = GetParam();
    TextBuffer buffer(QString::fromUtf8(c.text));
    const int at = buffer.find(QString::fromUtf8(c.what), c.start, c.end, c.options);
    EXPECT_EQ(at, c.expected);
    if (at >= 0) {
        EXPECT_EQ(buffer.selStart(), at);
        // strlen counts UTF-8 bytes, so a case that matches needs an ASCII search text.
        EXPECT_EQ(buffer.selLength(), int(strlen(c.what)));
    } else {
        EXPECT_EQ(buffer.selLength(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBufferFind, ::testing::ValuesIn(kFindCases));

}  // namespace
