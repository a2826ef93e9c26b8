/*
 * Checks what the insert dialogs have in common: which menu entry or button opens them, their name
 * and caption, a fixed size, reuse of one object, and a Cancel that leaves no trace. A table of
 * ways in feeds one parameterised test, which queues its answer before opening the dialog. A
 * separate test follows the tag case setting through the image, link and heading dialogs.
 */
#include "gui/MainWindowFixture.h"

#include <QDialog>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// A way into a dialog: a menu entry, or a toolbar button released with a
// mouse button other than the left.
struct WayIn {
    const char* name;
    const char* item;  // menu entry, or "" for the button
    const char* button;
    Qt::MouseButton mouse;
    const char* form;
    const char* caption;
};

// Lets GoogleTest name the failing row by its label instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const WayIn& w) { return os << w.name; }

const WayIn kWaysIn[] = {
    {"Link...", "linkto", "", Qt::NoButton, "Link", "Insert Link"},
    {"Link button", "", "Command26", Qt::RightButton, "Link", "Insert Link"},
    {"E-mail....", "email", "", Qt::NoButton, "mailto", "Insert Email Address"},
    {"Mail button", "", "Command28", Qt::MiddleButton, "mailto", "Insert Email Address"},
    {"Label...", "labelinsert", "", Qt::NoButton, "lab", "Insert Label"},
    {"Lab button", "", "Command27", Qt::RightButton, "lab", "Insert Label"},
    {"Image...", "imageinsert", "", Qt::NoButton, "imgsrc", "Insert Image"},
    {"Img button", "", "Command29", Qt::RightButton, "imgsrc", "Insert Image"},
    {"Internal Image, Index", "imgindex", "", Qt::NoButton, "imgsrc", "Insert Image"},
    {"Line...", "line1", "", Qt::NoButton, "insertline", "Insert Line"},
    {"Line button", "", "Command30", Qt::MiddleButton, "insertline", "Insert Line"},
    {"H1 button", "", "Command2", Qt::RightButton, "heading", "Heading"},
    {"H6 button", "", "Command7", Qt::MiddleButton, "heading", "Heading"},
    {"ASCII Character", "asciichar", "", Qt::NoButton, "asciiform", "Insert ASCII character"},
};

class ElementDialogWays : public MainWindowTest, public ::testing::WithParamInterface<WayIn> {
protected:
    void open(const WayIn& w)
    {
        // An empty item string means there is no menu entry, so the row's button and mouse button
        // are used instead.
        if (*w.item)
            action(w.item)->trigger();
        else
            QTest::mouseClick(button(w.button), w.mouse);
    }
};

TEST_P(ElementDialogWays, OpensModalAndCancelInsertsNothing)
{
    const WayIn& w = GetParam();
    setPage("ab", 1);
    // The second round opens the dialog that the first one hid. The variables start afresh each
    // time, so a round in which no dialog appears cannot pass on old values. They are filled
    // inside the answer and checked after it, when Cancel has already closed the dialog.
    for (int time = 0; time < 2; ++time) {
        QString seen;
        bool fixed = false;
        whenModal([&seen, &fixed](QWidget* d) {
            seen = d->objectName() + " " + d->windowTitle();
            fixed = d->minimumSize() == d->maximumSize() &&
                    !(d->windowFlags() & Qt::WindowCloseButtonHint);
            QTest::mouseClick(d->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        });
        open(w);
        EXPECT_EQ(seen, QString(w.form) + " " + w.caption);
        EXPECT_TRUE(fixed);
    }
    // Made once, then only hidden and shown.
    EXPECT_EQ(window->findChildren<QDialog*>(w.form).size(), 1);
    EXPECT_EQ(editor()->text(), "ab");
    // A disabled undo shows that no edit was recorded, which equal text alone would not prove.
    EXPECT_FALSE(action("undo")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(All, ElementDialogWays, ::testing::ValuesIn(kWaysIn));

class TagCaseTest : public MainWindowTest {};

TEST_F(TagCaseTest, TheCaseSettingFoldsNamesAndKeywordsOnly)
{
    // With 0 the names and fixed keywords go upper case, so LEFT is folded along with ALIGN, while
    // a.gif and Logo stay as typed. With 1, further down, they go lower case and Big.GIF and Title
    // keep their capitals. The setting is changed while the window runs and applies to the next
    // insertion.
    window->core().options().tagCase = 0;
    whenModal([](QWidget* d) {
        d->findChild<QLineEdit*>("Text1")->setText("a.gif");
        d->findChild<QLineEdit*>("Text2")->setText("Logo");
        d->findChild<QRadioButton*>("Option5")->setChecked(true);
        d->findChild<QScrollBar*>("HScroll3")->setValue(0);
        d->findChild<QPushButton*>("Command1")->click();
    });
    action("imageinsert")->trigger();
    EXPECT_EQ(editor()->text(), "<IMG SRC=a.gif ALT=Logo ALIGN=LEFT BORDER=0>");

    setPage("");
    whenModal([](QWidget* d) {
        d->findChild<QLineEdit*>("Text1")->setText("Home");
        d->findChild<QLineEdit*>("Text2")->setText("a.htm");
        d->findChild<QPushButton*>("Command1")->click();
    });
    action("linkto")->trigger();
    EXPECT_EQ(editor()->text(), "<A HREF=a.htm>Home</A>");

    // The tags are folded, the wrapped selection is not.
    window->core().options().tagCase = 1;
    setPage("Title", 0, 5);
    whenModal([](QWidget* d) {
        d->findChild<QLineEdit*>("Text1")->setText("Big.GIF");
        d->findChild<QPushButton*>("Command1")->click();
    });
    QTest::mouseClick(button("Command3"), Qt::RightButton);
    EXPECT_EQ(editor()->text(), "<h2 src=Big.GIF>Title</h2>");
}

}  // namespace
