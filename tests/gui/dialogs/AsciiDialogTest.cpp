/*
 * Checks the character dialog: a scroll bar picks a code, two panels show the code and its
 * character, and Command1 inserts it as a numeric entity at the caret. The chosen code outlives
 * the dialog's closing.
 */
#include "gui/MainWindowFixture.h"
#include "gui/dialogs/FormHelpers.h"

#include <QLabel>
#include <QScrollBar>

namespace {

using namespace form;

class AsciiDialogTest : public MainWindowTest {
protected:
    void ascii(std::function<void(QWidget*)> answer)
    {
        whenModal([answer](QWidget* w) {
            ASSERT_EQ(w->objectName(), "asciiform");
            ASSERT_EQ(w->windowTitle(), "Insert ASCII character");
            answer(w);
        });
        action("asciichar")->trigger();
    }
};

TEST_F(AsciiDialogTest, StartsAt160WithAnEmptyCharacterPanel)
{
    // The entity for 160 is 6 characters long, so the caret moves from 1 to 7.
    setPage("ab", 1);
    QStringList seen;
    ascii([&seen](QWidget* w) {
        seen << in<QLabel>(w, "SSPanel1")->text() << in<QLabel>(w, "SSPanel2")->text();
        in<QPushButton>(w, "Command1")->click();
    });
    EXPECT_EQ(seen, QStringList({"160", ""}));
    EXPECT_EQ(editor()->text(), "a&#160;b");
    EXPECT_EQ(editor()->selStart(), 7);
}

TEST_F(AsciiDialogTest, TheChosenCodeStaysAfterCancel)
{
    ascii([](QWidget* w) {
        in<QScrollBar>(w, "HScroll1")->setValue(65);
        in<QPushButton>(w, "Command2")->click();
    });
    EXPECT_EQ(editor()->text(), "");
    QStringList seen;
    ascii([&seen](QWidget* w) {
        seen << in<QLabel>(w, "SSPanel1")->text() << in<QLabel>(w, "SSPanel2")->text();
        in<QPushButton>(w, "Command1")->click();
    });
    EXPECT_EQ(seen, QStringList({"65", "A"}));
    EXPECT_EQ(editor()->text(), "&#65;");
}

TEST_F(AsciiDialogTest, TheBarStopsAt1And255)
{
    QStringList seen;
    // Out-of-range values are clamped by the bar, 0 to 1 and 300 to 255. Both rounds insert into
    // the same page, so the second entity follows the first.
    for (int asked : {0, 300}) {
        ascii([&seen, asked](QWidget* w) {
            in<QScrollBar>(w, "HScroll1")->setValue(asked);
            seen << in<QLabel>(w, "SSPanel1")->text();
            in<QPushButton>(w, "Command1")->click();
        });
    }
    EXPECT_EQ(seen, QStringList({"1", "255"}));
    EXPECT_EQ(editor()->text(), "&#1;&#255;");
}

}  // namespace
