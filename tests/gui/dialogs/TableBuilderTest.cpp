/*
 * Tests the table builder window: the element each button inserts, and the read-outs beside its
 * bars. The button test is driven by a table of cases; for each it sets the tag case, opens the
 * builder, moves the bars, prepares the page, presses one button and then compares text and caret.
 * The builder is not modal, so the tests hold a pointer to it and work on its controls directly. A
 * separate test pushes each bar past both ends and steps it up again.
 */
#include "gui/MainWindowFixture.h"

#include <QLabel>
#include <QScrollBar>

#include <initializer_list>
#include <utility>

namespace {

class TableBuilderTest : public MainWindowTest {
protected:
    QWidget* openTable()
    {
        action("table")->trigger();
        auto* table = find<QWidget>("Inserttable");
        EXPECT_TRUE(table && table->isVisible());
        return table;
    }
    // Finds a child by type and object name. EXPECT is used because ASSERT cannot return from a
    // function with a result; after a miss the null pointer goes back to the caller.
    template <typename T>
    static T* in(QWidget* form, const char* name)
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
};

// One button press: the bars moved beforehand, the page with its selection, and the text and caret
// expected afterwards. Copying an initializer_list does not copy its elements, so the copies given
// to the tests rely on the arrays that live as long as kButtonCases.
struct ButtonCase {
    const char* name;
    const char* button;
    std::initializer_list<std::pair<const char*, int>> bars;
    // In the cases below 2 gives tags like Table with lower-case attributes, and 0 puts both in
    // capitals.
    int tagCase;
    const char* page;
    int selStart;
    int selLength;
    const char* expected;
    int caret;
};

// Makes a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const ButtonCase& c) { return os << c.name; }

// Values left at their start are not written. Without a selection the caret lands between the
// tags: for the full table tag 6 + 10 + 9 + 14 + 14 + 1 = 54. With one it lands behind the closing
// tag: 2 + 4 + 5 + 5 = 16.
const ButtonCase kButtonCases[] = {
    {"table at the start values", "Command1", {}, 2, "", 0, 0, "<Table></Table>", 7},
    {"table with every attribute", "Command1",
     {{"HScroll1", 80}, {"HScroll2", 0}, {"HScroll3", 4}, {"HScroll4", 2}}, 2, "", 0, 0,
     "<Table width=80% border=0 cellpadding=4 cellspacing=2></Table>", 54},
    {"table in upper case", "Command1", {{"HScroll1", 50}}, 0, "", 0, 0,
     "<TABLE WIDTH=50%></TABLE>", 17},
    {"table ignores the item bars", "Command1", {{"HScroll8", 3}, {"HScroll7", 4}}, 2, "", 0,
     0, "<Table></Table>", 7},
    {"item at the start values", "Command2", {}, 2, "", 0, 0, "<TD></TD>", 4},
    {"item with both spans", "Command2", {{"HScroll8", 2}, {"HScroll7", 3}}, 2, "", 0, 0,
     "<TD rowspan=2 colspan=3></TD>", 24},
    {"item with a row span of 20", "Command2", {{"HScroll8", 20}}, 2, "", 0, 0,
     "<TD rowspan=20></TD>", 15},
    {"item ignores the table bars", "Command2", {{"HScroll1", 9}, {"HScroll2", 0}}, 2, "", 0,
     0, "<TD></TD>", 4},
    {"caption", "Command3", {}, 2, "", 0, 0, "<Caption></Caption>", 9},
    {"column heading", "Command4", {}, 2, "", 0, 0, "<TH></TH>", 4},
    {"row wraps a selection", "Command5", {}, 2, "a cells b", 2, 5, "a <TR>cells</TR> b", 16},
};

class TableButtonTest : public TableBuilderTest,
                        public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TableButtonTest, InsertsItsElement)
{
    const ButtonCase& c = GetParam();
    window->core().options().tagCase = c.tagCase;
    QWidget* table = openTable();
    for (const auto& [name, value] : c.bars)
        in<QScrollBar>(table, name)->setValue(value);
    setPage(c.page, c.selStart, c.selLength);
    QTest::mouseClick(in<QPushButton>(table, c.button), Qt::LeftButton);
    EXPECT_EQ(editor()->text(), c.expected);
    EXPECT_EQ(editor()->selStart(), c.caret);
    // The builder stays open for the next element.
    EXPECT_TRUE(table->isVisible());
    // The click went to the builder, yet the editor must have the focus again so that typing
    // continues at the caret.
    EXPECT_TRUE(editor()->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Buttons, TableButtonTest, ::testing::ValuesIn(kButtonCases));

TEST_F(TableBuilderTest, ReadOutsFollowTheirBarsWithinTheirRanges)
{
    struct Bar {
        const char* bar;
        const char* readOut;
        int low, high, start;
    };
    // HScroll8 goes with text5 and HScroll7 with text6; they are the row span and the column span,
    // which start at 1 and not at 0.
    const Bar bars[] = {
        {"HScroll1", "text1", 0, 100, 0}, {"HScroll2", "text2", 0, 10, 1},
        {"HScroll3", "text3", 0, 20, 0},  {"HScroll4", "text4", 0, 20, 0},
        {"HScroll8", "text5", 1, 20, 1},  {"HScroll7", "text6", 1, 20, 1},
    };
    QWidget* table = openTable();
    for (const Bar& b : bars) {
        auto* bar = in<QScrollBar>(table, b.bar);
        auto* readOut = in<QLabel>(table, b.readOut);
        EXPECT_EQ(bar->value(), b.start) << b.bar;
        EXPECT_EQ(readOut->text(), QString::number(b.start)) << b.bar;
        // The slider clamps values outside its range, so 1000 and -1000 show the two ends. For
        // HScroll8 the read-out goes 20, 1, then 2 and 3 with the two steps.
        bar->setValue(1000);
        EXPECT_EQ(readOut->text(), QString::number(b.high)) << b.bar;
        bar->setValue(-1000);
        EXPECT_EQ(readOut->text(), QString::number(b.low)) << b.bar;
        // One step for the arrows and the trough alike.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(readOut->text(), QString::number(b.low + 1)) << b.bar;
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(readOut->text(), QString::number(b.low + 2)) << b.bar;
    }
}

}  // namespace
