/*
 * Checks the tags for headings and for horizontal lines, each from its own table of settings. A
 * heading comes back as a start and an end tag, a line as a lone tag with an empty right side.
 * Both tables start from default settings, which must give a bare tag, and then change a few
 * fields.
 */
#include "core/builders/HeadingBuilder.h"
#include "core/builders/LineBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The settings type cannot be deduced from the callable, so each call names it, as in
// with<HeadingFields>.
template <typename Fields>
Fields with(auto change)
{
    Fields f;
    change(f);
    return f;
}

struct HeadingCase {
    const char* name;
    HeadingFields fields;
    const char* start;
    const char* end;
};

std::ostream& operator<<(std::ostream& os, const HeadingCase& c) { return os << c.name; }

// The size goes into both tags: 3 gives H3 at the start and at the end. The attributes keep the
// order image, alignment, nowrap, and each one is absent while its field has the default.
const HeadingCase kHeadingCases[] = {
    {"defaults", HeadingFields{}, "<H1>", "</H1>"},
    {"image, centre and no wrap",
     with<HeadingFields>([](HeadingFields& f) {
         f.size = 3;
         f.image = "h.gif";
         f.align = HeadingAlign::Centre;
         f.wordWrap = false;
     }),
     "<H3 SRC=h.gif align=center nowrap>", "</H3>"},
    {"left", with<HeadingFields>([](HeadingFields& f) { f.align = HeadingAlign::Left; }),
     "<H1 align=left>", "</H1>"},
    {"justify",
     with<HeadingFields>([](HeadingFields& f) { f.size = 6; f.align = HeadingAlign::Justify; }),
     "<H6 align=justify>", "</H6>"},
    {"right", with<HeadingFields>([](HeadingFields& f) { f.align = HeadingAlign::Right; }),
     "<H1 align=right>", "</H1>"},
    {"no wrap alone", with<HeadingFields>([](HeadingFields& f) { f.wordWrap = false; }),
     "<H1 nowrap>", "</H1>"},
};

class HeadingBuilderCases : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingBuilderCases, StartAndEndTag)
{
    const TagPair pair = buildHeading(GetParam().fields);
    EXPECT_EQ(pair.left, GetParam().start);
    EXPECT_EQ(pair.right, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Table, HeadingBuilderCases, ::testing::ValuesIn(kHeadingCases));

// Changes each attribute that depends on the Netscape switch. Using the same settings with the
// switch on and off shows that the switch alone removes them.
LineFields everything(bool netscape)
{
    LineFields f;
    f.shading = false;
    f.align = LineAlign::Left;
    f.size = 1;
    f.width = 50;
    f.netscapeTags = netscape;
    return f;
}

struct LineCase {
    const char* name;
    LineFields fields;
    const char* element;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

// Shading, alignment, size and width vanish when the switch is off, but the image does not. The
// width is written as a percentage, so 50 becomes width=50%. The neighbouring value 99 marks the
// edge below the full width, which is left out.
const LineCase kLineCases[] = {
    {"defaults", LineFields{}, "<Hr>"},
    {"every Netscape attribute", everything(true), "<Hr noshade align=left size=1 width=50%>"},
    {"Netscape Tags off writes none of them", everything(false), "<Hr>"},
    {"the image is written with Netscape Tags off",
     with<LineFields>([](LineFields& f) { f.image = "bar.gif"; f.netscapeTags = false; }),
     "<Hr SRC=bar.gif>"},
    {"right, size 10, width 1",
     with<LineFields>([](LineFields& f) {
         f.align = LineAlign::Right;
         f.size = 10;
         f.width = 1;
     }),
     "<Hr align=right size=10 width=1%>"},
    {"width 99 is written, 100 is not",
     with<LineFields>([](LineFields& f) { f.width = 99; }), "<Hr width=99%>"},
    {"image before the Netscape attributes",
     with<LineFields>([](LineFields& f) { f.image = "b.gif"; f.shading = false; }),
     "<Hr SRC=b.gif noshade>"},
};

class LineBuilderCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineBuilderCases, BuildsALoneTag)
{
    const TagPair pair = buildLine(GetParam().fields);
    EXPECT_EQ(pair.left, GetParam().element);
    // A line has nothing to enclose, so an end tag here would be an error.
    EXPECT_EQ(pair.right, "");
}

INSTANTIATE_TEST_SUITE_P(Table, LineBuilderCases, ::testing::ValuesIn(kLineCases));

}  // namespace
