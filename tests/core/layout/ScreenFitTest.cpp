/*
 * Checks two pure geometry functions with tables of rectangles: fitOnScreen, which moves and
 * shrinks a wanted window rectangle into a screen, and placeToolWindow, which finds a spot for a
 * tool window near its owner. A row gives the input and the expected result, and one parameterized
 * test per table runs the rows against shared constant screens and sizes. Separate tests cover a
 * screen below the minimum size and an empty screen list. Right and bottom edges are worked out as
 * left plus width and top plus height, so rectangles that merely touch do not overlap.
 */
#include "core/layout/ScreenFit.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QRect wanted;
    QRect placed;
};

// Lets GoogleTest print a failing row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// A 640 x 450 screen (a 1280 x 900 one at scale 2) with a panel of 30 at its
// top, and a second one of 400 x 300 to its right. The window is never
// smaller than 230 x 240.
const QList<QRect> kScreens = {QRect(0, 30, 640, 420), QRect(640, 0, 400, 300)};
const QSize kMinimum(230, 240);

// The default window would end at 89 + 583 = 672, so it moves to 640 - 583 = 57; its height of 424
// exceeds 420 and is cut. Growth to the minimum comes before the move: 50 x 20 at (600, 420)
// becomes 230 x 240, hence 640 - 230 = 410 and 450 - 240 = 210.
const Case kCases[] = {
    {"fits: unchanged", QRect(20, 40, 300, 240), QRect(20, 40, 300, 240)},
    {"off the right edge: moved left", QRect(500, 100, 300, 250), QRect(340, 100, 300, 250)},
    {"off the bottom: moved up", QRect(10, 400, 300, 250), QRect(10, 200, 300, 250)},
    {"above the panel: moved down", QRect(10, 0, 300, 250), QRect(10, 30, 300, 250)},
    {"left of every screen: moved right", QRect(-900, 50, 300, 250), QRect(0, 50, 300, 250)},
    {"the default window at scale 2", QRect(89, 75, 583, 424), QRect(57, 30, 583, 420)},
    {"wider than the screen: at its edge, as wide", QRect(100, 50, 5000, 250),
     QRect(0, 50, 640, 250)},
    {"a huge stored size: the whole area", QRect(-3000, -3000, 900000, 900000),
     QRect(0, 30, 640, 420)},
    {"mostly on the second screen: kept there", QRect(900, 50, 300, 260),
     QRect(740, 40, 300, 260)},
    {"too big for the second screen: shrunk to it", QRect(700, 10, 800, 800),
     QRect(640, 0, 400, 300)},
    {"on no screen at all: on the first", QRect(5000, 5000, 300, 250), QRect(340, 200, 300, 250)},
    {"below the minimum: grown to it", QRect(10, 40, 50, 20), QRect(10, 40, 230, 240)},
    {"grown to the minimum at the right edge: moved as grown", QRect(600, 420, 50, 20),
     QRect(410, 210, 230, 240)},
    {"a negative size: the minimum", QRect(10, 40, -400, -10), QRect(10, 40, 230, 240)},
};

class ScreenFitTable : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenFitTable, MovesThenShrinksIntoTheScreen)
{
    const Case& c = GetParam();
    EXPECT_EQ(fitOnScreen(c.wanted, kScreens, kMinimum), c.placed);
}

// No name generator is given, so tests are numbered by row: inserting a row renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitTable, ::testing::ValuesIn(kCases));

TEST(ScreenFit, AScreenSmallerThanTheMinimumKeepsTheTopLeftCornerOnIt)
{
    const QRect placed = fitOnScreen(QRect(300, 300, 800, 600), {QRect(0, 0, 200, 150)}, kMinimum);
    // The minimum wins over the screen: the window overhangs by 30 on the right and 90 at the
    // bottom.
    EXPECT_EQ(placed, QRect(0, 0, 230, 240));
}

TEST(ScreenFit, WithoutScreensOnlyTheMinimumHolds)
{
    // The position stays, even at a negative x; only the width is raised, from 10 to 230.
    EXPECT_EQ(fitOnScreen(QRect(-5, 7, 10, 500), {}, kMinimum), QRect(-5, 7, 230, 500));
}

// A 1280 x 800 screen with a panel of 30 at its top. The tool window is
// 300 x 200; the owner's menus and button bar end 120 below its top.
struct ToolCase {
    const char* name;
    QRect owner;
    // Rectangles of tool windows already open, which a new one should avoid while there is room.
    QList<QRect> taken;
    QPoint placed;
};

std::ostream& operator<<(std::ostream& os, const ToolCase& c) { return os << c.name; }

const QRect kDesk(0, 30, 1280, 770);
const QSize kTool(300, 200);

// Beside the owner, x is 100 + 600 = 700, or 400 - 300 = 100 on the left. Maximised, it is 1280 -
// 300 = 980, with y at 30 + 120 = 150.
const ToolCase kToolCases[] = {
    {"room on the right: beside it, at its top", QRect(100, 60, 600, 500), {}, QPoint(700, 60)},
    {"room on the left only: beside it there", QRect(400, 60, 800, 500), {}, QPoint(100, 60)},
    {"a second window goes below the first", QRect(100, 60, 600, 500),
     {QRect(700, 60, 300, 200)}, QPoint(700, 260)},
    {"the right column full: the left one", QRect(300, 60, 600, 500),
     {QRect(900, 60, 300, 400), QRect(900, 460, 300, 340)}, QPoint(0, 60)},
    {"maximised: over the page's top right, below the commands", QRect(0, 30, 1280, 770), {},
     QPoint(980, 150)},
    {"maximised, one open: below it", QRect(0, 30, 1280, 770), {QRect(980, 150, 300, 200)},
     QPoint(980, 350)},
    {"maximised, the column full: the next column to its left", QRect(0, 30, 1280, 770),
     {QRect(980, 150, 300, 650)}, QPoint(680, 150)},
    {"maximised, the page full: where the first would go", QRect(0, 30, 1280, 770),
     {QRect(0, 150, 1280, 650)}, QPoint(980, 150)},
    {"an owner above the panel: never above the screen's top", QRect(100, -100, 600, 500), {},
     QPoint(700, 30)},
};

class ToolWindowPlaces : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolWindowPlaces, BesideTheOwnerElseOverItsPageNeverOverItsCommands)
{
    const ToolCase& c = GetParam();
    const QRect commands(c.owner.topLeft(), QSize(c.owner.width(), 120));
    // The 150 is the 120 of commands above the page plus 30 left out below it.
    const QRect page(c.owner.left(), c.owner.top() + 120, c.owner.width(), c.owner.height() - 150);
    const QPoint placed = placeToolWindow(kTool, c.owner, commands, page, kDesk, c.taken);
    EXPECT_EQ(placed, c.placed);
    const QRect window(placed, kTool);
    EXPECT_TRUE(kDesk.contains(window)) << ::testing::PrintToString(window);
    // Overlap with taken windows is not checked, since the full page row expects it.
    EXPECT_FALSE(window.intersects(commands)) << ::testing::PrintToString(window);
}

INSTANTIATE_TEST_SUITE_P(Windows, ToolWindowPlaces, ::testing::ValuesIn(kToolCases));

}  // namespace
