/*
 * Checks the tags for a table and for its cells. In both, a number is written only when it differs
 * from what a plain table or cell has, and the end tag is the same each time.
 */
#include "core/builders/TableBuilderTags.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct TableCase {
    const char* name;
    TableFields fields;
    const char* left;
};

std::ostream& operator<<(std::ostream& os, const TableCase& c) { return os << c.name; }

// The numbers are width, border, padding and spacing. Plain means 0, 1, 0 and 0, so a border of 0
// must be written while a width of 0 must not. The width gets a percent sign: 80 becomes
// width=80%.
const TableCase kTableCases[] = {
    {"start values", {0, 1, 0, 0}, "<Table>"},
    {"every attribute", {80, 0, 4, 2},
     "<Table width=80% border=0 cellpadding=4 cellspacing=2>"},
    {"border 0 is written", {0, 0, 0, 0}, "<Table border=0>"},
    {"border 2 is written", {0, 2, 0, 0}, "<Table border=2>"},
    {"border 10 is written", {0, 10, 0, 0}, "<Table border=10>"},
    {"width 100", {100, 1, 0, 0}, "<Table width=100%>"},
    {"width 1", {1, 1, 0, 0}, "<Table width=1%>"},
    {"padding alone", {0, 1, 20, 0}, "<Table cellpadding=20>"},
    {"spacing alone", {0, 1, 0, 20}, "<Table cellspacing=20>"},
};

class TableTagsTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableTagsTest, WritesOnlyWhatDiffersFromAPlainTable)
{
    const TableCase& c = GetParam();
    EXPECT_EQ(buildTableTags(c.fields), (TagPair{c.left, "</Table>"}));
}

INSTANTIATE_TEST_SUITE_P(Values, TableTagsTest, ::testing::ValuesIn(kTableCases));

struct ItemCase {
    const char* name;
    TableItemFields fields;
    const char* left;
};

std::ostream& operator<<(std::ostream& os, const ItemCase& c) { return os << c.name; }

// The row span comes first, then the column span. A span of 1 is left out, so {20, 1} writes only
// rowspan=20.
const ItemCase kItemCases[] = {
    {"start values", {1, 1}, "<TD>"},
    {"both spans", {2, 3}, "<TD rowspan=2 colspan=3>"},
    {"row span only", {20, 1}, "<TD rowspan=20>"},
    {"column span only", {1, 20}, "<TD colspan=20>"},
};

class TableItemTagsTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(TableItemTagsTest, WritesSpansAboveOne)
{
    const ItemCase& c = GetParam();
    EXPECT_EQ(buildTableItemTags(c.fields), (TagPair{c.left, "</TD>"}));
}

INSTANTIATE_TEST_SUITE_P(Spans, TableItemTagsTest, ::testing::ValuesIn(kItemCases));

}  // namespace
