/*
 * Pins the numbers of the main window's layout. arrangeMainWindow gets a width, a height and two
 * switches, for the toolbar and the hints, and returns the places of the parts; the tests compare
 * these with fixed values, some of them one unit to either side of a width where the layout
 * changes.
 */
#include "core/layout/MainLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(MainLayout, WideWindowWithToolbarAndHints)
{
    const MainLayout l = arrangeMainWindow(8460, 5376, true, true);
    EXPECT_EQ(l.editors.width, 8110);
    EXPECT_EQ(l.editors.height, 2516);
    EXPECT_EQ(l.editors.top, 1740);
    EXPECT_EQ(l.frame.width, 8110);
    EXPECT_EQ(l.message.top, 4306);
    EXPECT_EQ(l.pageSize.top, 4306);
    EXPECT_EQ(l.pageSize.left, 7250);
    EXPECT_EQ(l.message.left, 2040);
    EXPECT_EQ(l.message.width, 5225);
    EXPECT_EQ(l.rightTagLeft, 7245);
    EXPECT_EQ(l.leftTagLeft, 6530);
    EXPECT_TRUE(l.fileNameVisible);
    EXPECT_EQ(l.fileNameWidth, 3180);
    EXPECT_EQ(l.pageScrollWidth, 1335);
}

TEST(MainLayout, ToolbarOffAndHintsOff)
{
    const MainLayout noToolbar = arrangeMainWindow(8460, 5376, false, true);
    // Without the toolbar the editors start 1020 higher (1740 - 720) and grow by 1040 (3556 -
    // 2516), while the message stays at 4306.
    EXPECT_EQ(noToolbar.editors.top, 720);
    EXPECT_EQ(noToolbar.editors.height, 3556);
    EXPECT_EQ(noToolbar.frame.height, 615);
    EXPECT_EQ(noToolbar.message.top, 4306);

    const MainLayout noHints = arrangeMainWindow(8460, 5376, true, false);
    EXPECT_FALSE(noHints.hintVisible);
    EXPECT_EQ(noHints.message.left, 120);
    EXPECT_EQ(noHints.message.width, 7130);
}

TEST(MainLayout, NarrowWindows)
{
    const MainLayout at6000 = arrangeMainWindow(6000, 5376, true, true);
    EXPECT_FALSE(at6000.fileNameVisible);
    EXPECT_EQ(at6000.pageScrollWidth, 2880);
    EXPECT_TRUE(arrangeMainWindow(6001, 5376, true, true).fileNameVisible);

    // One unit of width decides here: at 5864 the editors lose 250 of their height and the message
    // moves up by the same 250.
    const MainLayout wide = arrangeMainWindow(5865, 5376, true, true);
    const MainLayout narrow = arrangeMainWindow(5864, 5376, true, true);
    EXPECT_EQ(wide.editors.height - narrow.editors.height, 250);
    EXPECT_EQ(wide.message.top - narrow.message.top, 250);

    const MainLayout tiny = arrangeMainWindow(100, 100, true, true);
    EXPECT_EQ(tiny.width, kMinWindowWidth);
    EXPECT_EQ(tiny.height, kMinWindowHeight);
}

}  // namespace
