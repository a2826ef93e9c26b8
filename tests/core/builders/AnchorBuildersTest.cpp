/*
 * Checks the left and right tags built for links, mail links and labels by comparing whole
 * strings, so attribute quoting, element order and letter case are all fixed by these tests.
 */
#include "core/builders/AnchorBuilders.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A plain URL such as a.htm stays unquoted, while an empty one or one with a blank gets quotes.
// Inside them only the quote character is escaped; & and < stay as they are.
TEST(LinkBuilder, UrlAndLinkTextGoIntoTheLeftTag)
{
    const TagPair home = buildLink({"a.htm", "Home"});
    EXPECT_EQ(home.left, "<A HREF=a.htm>Home");
    EXPECT_EQ(home.right, "</A>");

    const TagPair empty = buildLink({"", ""});
    EXPECT_EQ(empty.left, "<A HREF=\"\">");
    EXPECT_EQ(empty.right, "</A>");

    // The URL is quoted where it must be; the link text goes in as typed.
    EXPECT_EQ(buildLink({"x y\"&<", "a <b>"}).left, "<A HREF=\"x y&quot;&<\">a <b>");
}

struct MailtoCase {
    bool italic;
    bool addressTag;
    const char* left;
    const char* right;
};

std::ostream& operator<<(std::ostream& os, const MailtoCase& c)
{
    return os << "italic " << c.italic << ", address " << c.addressTag;
}

const MailtoCase kMailtoCases[] = {
    {false, false, "<A HREF=mailto:x>", "</A>"},
    {true, false, "<I><A HREF=mailto:x>", "</A></I>"},
    {false, true, "<Address><A HREF=mailto:x>", "</A></Address>"},
    {true, true, "<Address><I><A HREF=mailto:x>", "</A></I></Address>"},
};

class MailtoBuilder : public ::testing::TestWithParam<MailtoCase> {};

// The address element is outermost and the anchor innermost, so the right tag must close them in
// reverse: </A>, </I>, </Address>.
TEST_P(MailtoBuilder, ItalicsInsideTheAddressElement)
{
    const MailtoCase& c = GetParam();
    const TagPair pair = buildMailto({"x", c.italic, c.addressTag});
    EXPECT_EQ(pair.left, c.left);
    EXPECT_EQ(pair.right, c.right);
}

INSTANTIATE_TEST_SUITE_P(AllFour, MailtoBuilder, ::testing::ValuesIn(kMailtoCases));

TEST(LabelBuilder, NamedAnchorWithoutClosingTag)
{
    EXPECT_EQ(buildLabel({"top"}).left, "<A ID=top>");
    // All of the markup is in the left tag, so nothing follows the selection.
    EXPECT_EQ(buildLabel({"top"}).right, "");
    EXPECT_EQ(buildLabel({""}).left, "<A ID=\"\">");
}

}  // namespace
