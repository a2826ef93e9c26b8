/*
 * Checks the start tag that buildBodyTags makes from ticked rows and typed texts, with one table
 * row for each situation. A row of the settings appears in the tag only when its tick is set,
 * whatever its text holds. The end tag is the same for each case, so the table stores only the
 * left side.
 */
#include "core/builders/BodyBuilder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The colour texts stay at their defaults, so the expected tag of this case also pins those
// defaults.
BodyFields allTicked()
{
    BodyFields f;
    f.picture = f.background = f.text = f.link = f.visited = true;
    f.pictureFile = QStringLiteral("p.gif");
    return f;
}

struct BodyCase {
    const char* name;
    BodyFields fields;
    const char* left;
};

// GoogleTest prints a failing parameter with this operator, which gives the case name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const BodyCase& c) { return os << c.name; }

// Starts from default settings and applies one change, so a case states only what it is about.
BodyFields with(auto change)
{
    BodyFields f;
    change(f);
    return f;
}

const BodyCase kBodyCases[] = {
    {"nothing ticked", BodyFields{}, "<Body>"},
    {"everything ticked with the start colours", allTicked(),
     "<Body background=p.gif bgcolor=#AAAAAA text=#000000 link=#0000FF vlink=#FF00FF>"},
    {"background colour uses bgcolor",
     with([](BodyFields& f) { f.background = true; }), "<Body bgcolor=#AAAAAA>"},
    {"an unticked row is left out whatever its text",
     with([](BodyFields& f) {
         // The file name is set without its tick, so no background attribute may appear.
         f.pictureFile = QStringLiteral("p.gif");
         f.link = true;
     }),
     "<Body link=#0000FF>"},
    {"a ticked empty picture still writes the attribute",
     with([](BodyFields& f) { f.picture = true; }), "<Body background=\"\">"},
    {"colours go in as typed",
     with([](BodyFields& f) {
         f.text = f.visited = true;
         f.textColour = QStringLiteral("ff00ff");
         f.visitedColour = QStringLiteral("ZZ8000");
     }),
     "<Body text=#ff00ff vlink=#ZZ8000>"},
    {"a typed number sign gives two",
     with([](BodyFields& f) {
         f.background = true;
         // The builder puts its own number sign before the text without looking at it, hence ## in
         // the result.
         f.backgroundColour = QStringLiteral("#C0C0C0");
     }),
     "<Body bgcolor=##C0C0C0>"},
    {"a name with blanks is quoted",
     with([](BodyFields& f) {
         f.picture = true;
         f.pictureFile = QStringLiteral("my back.jpg");
     }),
     "<Body background=\"my back.jpg\">"},
};

class BodyBuilderTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyBuilderTest, BuildsTheStartTag)
{
    const BodyCase& c = GetParam();
    const TagPair tags = buildBodyTags(c.fields);
    EXPECT_EQ(tags.left, c.left);
    EXPECT_EQ(tags.right, "</Body>");
}

INSTANTIATE_TEST_SUITE_P(Rows, BodyBuilderTest, ::testing::ValuesIn(kBodyCases));

}  // namespace
