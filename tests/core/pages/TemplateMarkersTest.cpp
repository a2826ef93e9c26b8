/*
 * Checks how date and time markers in a template's text are located and replaced, and how the
 * document filters become the strings a Qt file dialog takes.
 */
#include "core/pages/FileFilters.h"
#include "core/pages/TemplateMarkers.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateMarkers, FoundOnceInTextOrder)
{
    // Letter case is ignored, and text that completes no marker stays as typed: in "&DAT&TIME"
    // only "&TIME" is replaced, which gives "&DATT".
    const struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"&DATE", "D"},
        {"&date&Time", "DT"},
        {"&&DATE", "&D"},
        {"&DAT&TIME", "&DATT"},
        {"&DATEDATE", "DDATE"},
        {"x&TIM", "x&TIM"},
        {"", ""},
        {"&", "&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandTemplateMarkers(c.text, "D", "T"), c.expanded) << c.text;
    // Positions count from 0 and point at the ampersand: "a" precedes the first marker, the eight
    // characters "a&TIME b" the second.
    const QList<TemplateMarker> m = findTemplateMarkers("a&TIME b&date");
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].position, 1);
    EXPECT_FALSE(m[0].isDate);
    EXPECT_EQ(m[1].position, 8);
    EXPECT_TRUE(m[1].isDate);
}

TEST(FileFilters, DialogFiltersInQtForm)
{
    const QStringList filters = nameFilters(documentFilter());
    EXPECT_EQ(filters, QStringList({
                           "HTML files (*.htm *.html)",
                           "Text files (*.txt)",
                           "ASCII files (*.htm *.html *.txt *.c *.bat *.nfo read.me readme.* "
                           "*.tab *.crd *.pro *.btab makefile *.ini)",
                           "All files (*)",
                       }));
}

}  // namespace
