/*
 * Checks the lone image tag that buildImage writes for a table of settings. The source is written
 * even when it is empty, while the other attributes appear only when they differ from their
 * defaults. Border and spacing also depend on the Netscape switch, but description and alignment
 * do not.
 */
#include "core/builders/ImageBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The same full settings serve both positions of the switch, so the two expected tags differ only
// by what the switch removes.
ImageFields logo(bool netscape)
{
    ImageFields f;
    f.fileName = QStringLiteral("a.gif");
    f.description = QStringLiteral("Logo");
    f.align = ImageAlign::Left;
    // Zero is a real setting here and is written as border=0. It must not be taken for an unset
    // field.
    f.border = 0;
    f.hspace = 5;
    f.vspace = 10;
    f.netscapeTags = netscape;
    return f;
}

// Fills in a file name first, so that cases about other fields do not have to expect an empty
// source. A change may clear it again, as the empty file name case does.
ImageFields with(auto change)
{
    ImageFields f;
    f.fileName = QStringLiteral("a.gif");
    change(f);
    return f;
}

struct ImageCase {
    const char* name;
    ImageFields fields;
    const char* element;
};

std::ostream& operator<<(std::ostream& os, const ImageCase& c) { return os << c.name; }

// The border that is left out is 1, not 0. A description of one blank counts as text and is
// quoted.
const ImageCase kImageCases[] = {
    {"defaults write nothing but the source", with([](ImageFields&) {}), "<IMG SRC=a.gif>"},
    {"everything with Netscape Tags on", logo(true),
     "<IMG SRC=a.gif ALT=Logo align=left border=0 hspace=5 vspace=10>"},
    {"Netscape Tags off drops border and spacing", logo(false),
     "<IMG SRC=a.gif ALT=Logo align=left>"},
    {"border 1 is not written", with([](ImageFields& f) { f.border = 1; }),
     "<IMG SRC=a.gif>"},
    {"border 0 is written", with([](ImageFields& f) { f.border = 0; }),
     "<IMG SRC=a.gif border=0>"},
    {"border 20 and the largest spacing",
     with([](ImageFields& f) { f.border = 20; f.hspace = 50; f.vspace = 50; }),
     "<IMG SRC=a.gif border=20 hspace=50 vspace=50>"},
    {"a blank is a description", with([](ImageFields& f) { f.description = " "; }),
     "<IMG SRC=a.gif ALT=\" \">"},
    {"empty file name", with([](ImageFields& f) { f.fileName.clear(); f.align = ImageAlign::Top; }),
     "<IMG SRC=\"\" align=top>"},
    {"middle", with([](ImageFields& f) { f.align = ImageAlign::Middle; }),
     "<IMG SRC=a.gif align=middle>"},
    {"bottom", with([](ImageFields& f) { f.align = ImageAlign::Bottom; }),
     "<IMG SRC=a.gif align=bottom>"},
    {"centre is spelt center", with([](ImageFields& f) { f.align = ImageAlign::Centre; }),
     "<IMG SRC=a.gif align=center>"},
    {"right", with([](ImageFields& f) { f.align = ImageAlign::Right; }),
     "<IMG SRC=a.gif align=right>"},
};

class ImageBuilderCases : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageBuilderCases, BuildsALoneTag)
{
    const TagPair pair = buildImage(GetParam().fields);
    EXPECT_EQ(pair.left, GetParam().element);
    // An image has no end tag.
    EXPECT_EQ(pair.right, "");
}

INSTANTIATE_TEST_SUITE_P(Table, ImageBuilderCases, ::testing::ValuesIn(kImageCases));

}  // namespace
