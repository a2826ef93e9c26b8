// Where a name can be completed at the end of a line, in what case it goes
// in, and the custom tags' element names.
#include "core/text/NamePlace.h"

#include "core/text/HtmlNames.h"
#include "core/text/VoidElements.h"

#include <gtest/gtest.h>

namespace {

// The text up to the caret is lexed as one line. An open quote, a comment, a finished tag or a "<"
// with no letter after it leaves nothing to complete, while a bare "<" at the end already counts
// as an element place.
TEST(NamePlace, KnowsElementEndTagAndAttributePlacesFromTheLexer)
{
    const struct {
        const char* line;
        HtmlState start;
        NameKind kind;
        const char* typed;
        // The tag an attribute would belong to. The element and end tag rows expect it empty,
        // since no tag name is complete there.
        const char* element;
    } cases[] = {
        {"a <", kHtmlStart, NameKind::Element, "", ""},
        {"a <Ta", kHtmlStart, NameKind::Element, "Ta", ""},
        {"</d", kHtmlStart, NameKind::EndElement, "d", ""},
        {"<p class=x ", kHtmlStart, NameKind::Attribute, "", "p"},
        {"<p class=\"x\" on", kHtmlStart, NameKind::Attribute, "on", "p"},
        {"<p class=\"x ", kHtmlStart, NameKind::None, "", ""},
        {"</p ", kHtmlStart, NameKind::None, "", ""},
        {"<p> ", kHtmlStart, NameKind::None, "", ""},
        {"<!-- <", kHtmlStart, NameKind::None, "", ""},
        {"<1", kHtmlStart, NameKind::None, "", ""},
        {"a << b", kHtmlStart, NameKind::None, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const NamePlace p = namePlaceAt(QString::fromLatin1(c.line), c.start);
        EXPECT_EQ(p.kind, c.kind);
        // Only the kind is checked for None, so the empty strings in those rows are mere fillers.
        if (c.kind == NameKind::None)
            continue;
        EXPECT_EQ(p.typed, QString::fromLatin1(c.typed));
        // The typed part runs to the end of the line, so it starts at the line's length less its
        // own: "a <Ta" gives 5 - 2 = 3. Byte lengths serve because the rows are plain ASCII.
        EXPECT_EQ(p.from, qsizetype(strlen(c.line) - strlen(c.typed)));
        EXPECT_EQ(p.element, QString::fromLatin1(c.element));
    }
}

TEST(NamePlace, StartsFromTheStateTheLineStartsIn)
{
    // The start states are what colourHtml returns after an earlier line, so the test follows the
    // lexer's own hand-over from one line to the next.
    const HtmlState inComment = colourHtml(u"<!--", {}, false, kHtmlStart, nullptr);
    const HtmlState inTag = colourHtml(u"<img", {}, false, kHtmlStart, nullptr);
    const HtmlState inScript = colourHtml(u"<script>", {}, false, kHtmlStart, nullptr);
    EXPECT_EQ(namePlaceAt(u"x <", inComment).kind, NameKind::None);
    EXPECT_EQ(namePlaceAt(u"--> <", inComment).kind, NameKind::Element);
    const NamePlace attribute = namePlaceAt(u"  src=a ", inTag);
    EXPECT_EQ(attribute.kind, NameKind::Attribute);
    EXPECT_EQ(attribute.element, QString());  // its "<" is on a line before
    // Inside a script "<" is an operator, and only an end tag can be completed.
    EXPECT_EQ(namePlaceAt(u"if (a <", inScript).kind, NameKind::None);
    const NamePlace end = namePlaceAt(u"x = 1; </sc", inScript);
    EXPECT_EQ(end.kind, NameKind::EndElement);
    // The element comes from the start state, as only "sc" has been typed of it.
    EXPECT_EQ(end.element, QStringLiteral("script"));
}

// Option 0 gives capitals and 1 small letters, whatever was typed. Option 2 follows the typing: a
// small first letter or nothing typed gives small letters, a lone capital or a capital then a
// small letter gives "Table", and two capitals give "TABLE".
TEST(NamePlace, TheTagCaseOptionOrWhatIsTypedDecidesTheCase)
{
    const struct {
        const char* typed;
        int tagCase;
        const char* put;
    } cases[] = {
        {"ta", 0, "TABLE"}, {"TA", 1, "table"}, {"Ta", 1, "table"},
        {"", 2, "table"},   {"ta", 2, "table"}, {"TA", 2, "TABLE"},
        {"Ta", 2, "Table"}, {"T", 2, "Table"},  {"tA", 2, "table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.tagCase));
        EXPECT_EQ(nameInCase(QStringLiteral("table"), QString::fromLatin1(c.typed), c.tagCase),
                  QString::fromLatin1(c.put));
    }
}

TEST(NamePlace, CustomTagsGiveTheirElementNames)
{
    // Attributes and leading blanks are dropped, and "<Blink>" and "<blink>" merge into one
    // small-letter name. The empty entry, the entity and the end tag yield no name.
    EXPECT_EQ(elementNamesOf({QStringLiteral("<Blink>"), QStringLiteral(" <x-card id=1>"), QString(),
                              QStringLiteral("&copy;"), QStringLiteral("</b>"), QStringLiteral("<blink>")}),
              (QStringList{QStringLiteral("blink"), QStringLiteral("x-card")}));
}

TEST(HtmlNames, ListsAreSortedAndKnowVoidElements)
{
    const QStringList& names = htmlElementNames();
    // The order is that of QString's operator<, which compares code units and so puts capitals
    // before small letters.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const char* n : {"blink", "center", "font", "nobr", "tt", "lh", "isindex", "big", "main", "template"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(n))) << n;
    // "IMG" in capitals shows that the lookup ignores case.
    for (const char* n : {"br", "IMG", "hr", "input", "meta", "link", "wbr", "source"})
        EXPECT_TRUE(isVoidElement(QString::fromLatin1(n))) << n;
    for (const char* n : {"p", "li", "div", "script"})
        EXPECT_FALSE(isVoidElement(QString::fromLatin1(n))) << n;
    // The list joins the element's own attributes, such as src, with those common to all elements,
    // such as class.
    const QStringList img = htmlAttributeNames(u"IMG");
    EXPECT_TRUE(img.contains(QStringLiteral("src")) && img.contains(QStringLiteral("class")));
    EXPECT_FALSE(img.contains(QStringLiteral("href")));
}

}  // namespace
