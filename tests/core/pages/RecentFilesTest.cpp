/*
 * Checks the list of six recent files, newest first, and the numbered captions made from it.
 */
#include "core/pages/RecentFiles.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(RecentFiles, ListMoves)
{
    const RecentList full = {"a", "b", "c", "d", "e", "f"};
    const struct {
        const char* name;
        const char* added;
        bool changed;
        RecentList after;
    } cases[] = {
        {"entry 1 again", "a", false, full},
        {"entry 4 to the top", "d", true, {"d", "a", "b", "c", "e", "f"}},
        {"entry 6 to the top", "f", true, {"f", "a", "b", "c", "d", "e"}},
        {"a new name drops entry 6", "g", true, {"g", "a", "b", "c", "d", "e"}},
        {"case-different name is new", "A", true, {"A", "a", "b", "c", "d", "e"}},
        {"empty name", "", false, full},
    };
    for (const auto& c : cases) {
        RecentList list = full;
        // An entry already listed moves up and only those above it shift: adding "d" moves a, b
        // and c one place down, while e and f stay. The result says whether the list changed.
        EXPECT_EQ(addRecentFile(list, c.added), c.changed) << c.name;
        EXPECT_EQ(list, c.after) << c.name;
    }
    RecentList empty;
    EXPECT_TRUE(addRecentFile(empty, "x"));
    EXPECT_EQ(empty, (RecentList{"x", "", "", "", "", ""}));
}

TEST(RecentFiles, CaptionShowsAmpersandsAsTheyAre)
{
    EXPECT_EQ(recentCaption(1, "/a/b.html"), "&1. /a/b.html");
    EXPECT_EQ(recentCaption(6, ""), "&6. ");
    // In a menu text a single & marks the shortcut key, as before the number here, so one in a
    // path is doubled to be shown.
    EXPECT_EQ(recentCaption(2, "/R&D/x.html"), "&2. /R&&D/x.html");
}

}  // namespace
