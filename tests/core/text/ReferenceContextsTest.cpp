/*
 * Checks at which places in an HTML text a character reference would not be read as one. Each
 * table row marks its places with one character; the test gathers their offsets, hands them to
 * firstUnreferenced() along with the text, and expects the offset of the first bad place, or -1
 * when a reference would do at all of them. A separate test takes characters that cannot be
 * written as a reference even in plain text.
 */
#include "core/text/ReferenceContexts.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

namespace {

struct ContextCase {
    const char* name;
    const char16_t* text;  // each U+4E2D is asked about
    int firstUnreferenced;  // which of them (0, 1, ...), or -1
};

std::ostream& operator<<(std::ostream& os, const ContextCase& c) { return os << c.name; }

const ContextCase kContexts[] = {
    {"text", u"<p>中</p>", -1},
    {"text before any tag", u"中<html>", -1},
    {"double-quoted value", u"<a title=\"中\">x</a>", -1},
    {"single-quoted value with a >", u"<a title='> 中'>", -1},
    {"unquoted value", u"<a title=中 href=x>", -1},
    {"a lone less-than", u"<p>1 < 中</p>", -1},
    {"title and textarea read references", u"<title>中</title><textarea>中</textarea>", -1},
    {"after a script has ended", u"<script>x</script >中", -1},
    {"after a comment", u"<!-- x -->中", -1},
    {"an empty comment ends at once", u"<!-->中", -1},
    {"script", u"<p>中</p><script>var s = '中';</script>", 1},
    {"script in capitals, end tag of another case", u"<SCRIPT>中</Script>", 0},
    {"a tag inside a script is script", u"<script><p title='中'></script>", 0},
    {"style", u"<style>p:after { content: '中' }</style>", 0},
    {"comment", u"<p>中</p><!-- 中 -->", 1},
    {"comment that never ends", u"<!-- 中", 0},
    {"doctype", u"<!DOCTYPE 中>", 0},
    {"tag name", u"<p中>", 0},
    {"attribute name", u"<p 中=x>", 0},
    {"attribute name after a value", u"<p a=\"1\" 中>", 0},
    {"end tag", u"</p中>", 0},
    {"the first one in the wrong place is told", u"<a title=中><script>中</script><!--中-->", 1},
};

class ReferenceContexts : public ::testing::TestWithParam<ContextCase> {};

TEST_P(ReferenceContexts, FindsWhereAReferenceWouldNotBeRead)
{
    const ContextCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    std::vector<qsizetype> offsets;
    // Each search starts one past the last hit, so the offsets rise and the index in a row picks
    // the marker counted from the left.
    for (qsizetype at = text.indexOf(u'中'); at >= 0; at = text.indexOf(u'中', at + 1))
        offsets.push_back(at);
    // The table counts markers but the function answers with an offset. In the "script" row the
    // markers stand at 3 and 25, so index 1 becomes 25.
    const qsizetype expected = c.firstUnreferenced < 0 ? -1 : offsets[size_t(c.firstUnreferenced)];
    EXPECT_EQ(firstUnreferenced(text, offsets), expected);
}

INSTANTIATE_TEST_SUITE_P(Html, ReferenceContexts, ::testing::ValuesIn(kContexts), caseName<ContextCase>);

// No reference stands for these, wherever they are.
TEST(ReferenceContextsCharacters, ControlsNulAndLoneSurrogatesHaveNoReference)
{
    // Both ends of the C1 control range, NUL, and a high and a low surrogate, each without its
    // other half.
    for (const char16_t c : {char16_t(0x80), char16_t(0x9F), char16_t(0), char16_t(0xD800), char16_t(0xDC00)}) {
        const QString text = QStringLiteral("<p>") + QChar(c) + QStringLiteral("</p>");
        EXPECT_EQ(firstUnreferenced(text, {3}), 3) << int(c);
    }
    // One character in two UTF-16 units, at 3 and 4; given the offset of the first, the pair must
    // be taken as a whole and not as a lone surrogate.
    const QString pair = QStringLiteral("<p>\U0001F600</p>");
    EXPECT_EQ(firstUnreferenced(pair, {3}), -1);
}

}  // namespace
