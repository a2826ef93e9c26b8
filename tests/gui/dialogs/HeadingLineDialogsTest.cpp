/*
 * Drives the heading dialog and the Insert Line dialog through the main window and checks the tags
 * that reach the editor. A modal opening holds up the code that triggered it, so the answer is
 * given to whenModal beforehand; it sets and presses the controls, and the checks after the
 * trigger read what it captured. From the menu the heading dialog opens without being modal, and
 * there the tests work on its controls directly. Several tests reopen a dialog, because its field
 * values are expected to outlive one showing.
 */
#include "gui/MainWindowFixture.h"
#include "gui/dialogs/FormHelpers.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

namespace {

using namespace form;

class HeadingDialogTest : public MainWindowTest {
protected:
    QDialog* heading() const { return find<QDialog>("heading"); }
};

TEST_F(HeadingDialogTest, RightReleaseOnH4OpensItModalAtSize4)
{
    setPage("a word", 2, 4);
    QStringList seen;
    bool modal = false;
    whenModal([&](QWidget* w) {
        modal = w->objectName() == "heading" && w->windowTitle() == "Heading";
        seen << QString::number(in<QScrollBar>(w, "HScroll1")->value()) << panel(w, "SSPanel1");
        okay(w);
    });
    QTest::mouseClick(button("Command5"), Qt::RightButton);
    EXPECT_TRUE(modal);
    EXPECT_EQ(seen, QStringList({"4", "4"}));
    EXPECT_EQ(editor()->text(), "a <H4>word</H4>");

    // The same dialog from the menu again leaves the window usable.
    action("mainheading")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(heading()->isVisible());
    EXPECT_EQ(panel(heading(), "SSPanel1"), "4");
}

TEST_F(HeadingDialogTest, FromTheMenuItStaysBesideAUsableWindow)
{
    setPage("one two");
    action("mainheading")->trigger();
    ASSERT_TRUE(heading());
    EXPECT_TRUE(heading()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(panel(heading(), "SSPanel1"), "1");

    // The page is still worked on; the selection at Okay is what counts.
    action("bold")->trigger();
    // The bold action has put an empty B pair, 7 characters, in front of the text and "one " takes
    // 4 more, so "two" now starts at 11.
    editor()->setSelStart(11);
    editor()->setSelLength(3);
    in<QLineEdit>(heading(), "Text1")->setText("h.gif");
    // Option1_2 comes out as align=center and the cleared Check1 as nowrap, while the bar's 3
    // picks H3.
    in<QRadioButton>(heading(), "Option1_2")->setChecked(true);
    in<QCheckBox>(heading(), "Check1")->setChecked(false);
    in<QScrollBar>(heading(), "HScroll1")->setValue(3);
    EXPECT_EQ(panel(heading(), "SSPanel1"), "3");
    okay(heading());
    EXPECT_FALSE(heading()->isVisible());
    EXPECT_EQ(editor()->text(), "<B></B>one <H3 SRC=h.gif align=center nowrap>two</H3>");

    // Choosing the entry again while open keeps the one dialog.
    action("mainheading")->trigger();
    action("mainheading")->trigger();
    EXPECT_EQ(window->findChildren<QDialog*>("heading").size(), 1);
    EXPECT_TRUE(heading()->isVisible());
}

TEST_F(HeadingDialogTest, HeadingButtonWhileOpenPresetsTheSizeOnly)
{
    action("mainheading")->trigger();
    in<QLineEdit>(heading(), "Text1")->setText("h.gif");
    QTest::mouseClick(button("Command7"), Qt::MiddleButton);
    // No second, modal, showing: the open dialog takes the size.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(heading()->isVisible());
    EXPECT_EQ(in<QScrollBar>(heading(), "HScroll1")->value(), 6);
    EXPECT_EQ(panel(heading(), "SSPanel1"), "6");
    EXPECT_EQ(in<QLineEdit>(heading(), "Text1")->text(), "h.gif");
    // Presetting the size writes nothing; a tag reaches the page only through Okay.
    EXPECT_EQ(editor()->text(), "");

    // Cancel keeps every field for the next opening; "H2" sets only the size.
    QTest::keyClick(in<QLineEdit>(heading(), "Text1"), Qt::Key_Escape);
    EXPECT_FALSE(heading()->isVisible());
    QString image;
    // The dialog is hidden by now, so the button opens it modally again instead of just handing
    // its size to an open one.
    whenModal([&image](QWidget* w) {
        image = in<QLineEdit>(w, "Text1")->text();
        okay(w);
    });
    QTest::mouseClick(button("Command3"), Qt::RightButton);
    EXPECT_EQ(image, "h.gif");
    EXPECT_EQ(editor()->text(), "<H2 SRC=h.gif></H2>");
    // The opening tag is 14 characters long with its SRC, so the caret stands between the tags,
    // ready for the heading's text.
    EXPECT_EQ(editor()->selStart(), 14);
}

class LineDialogTest : public MainWindowTest {
protected:
    // Opens the dialog from the menu and passes it to `answer`, which must close it, since the
    // trigger returns only after that. A failed ASSERT leaves just the inner lambda, so `answer`
    // is then not run.
    void line(std::function<void(QWidget*)> answer)
    {
        whenModal([answer](QWidget* w) {
            ASSERT_EQ(w->objectName(), "insertline");
            ASSERT_EQ(w->windowTitle(), "Insert Line");
            answer(w);
        });
        action("line1")->trigger();
    }
};

TEST_F(LineDialogTest, DefaultsWriteABareRule)
{
    QStringList panels;
    line([&panels](QWidget* w) {
        panels << panel(w, "panel1") << panel(w, "Panel2");
        okay(w);
    });
    // Size 2 and width 100% are the starting values and are left out of the tag, which puts the
    // caret at 4, right behind it.
    EXPECT_EQ(panels, QStringList({"2", "100%"}));
    EXPECT_EQ(editor()->text(), "<Hr>");
    EXPECT_EQ(editor()->selStart(), 4);
}

TEST_F(LineDialogTest, NetscapeAttributesFollowTheSwitchAndTheValuesStay)
{
    QStringList panels;
    line([&panels](QWidget* w) {
        in<QCheckBox>(w, "Check1")->setChecked(false);
        in<QRadioButton>(w, "Option1")->setChecked(true);
        in<QScrollBar>(w, "HScroll1")->setValue(1);
        in<QScrollBar>(w, "HScroll2")->setValue(50);
        panels << panel(w, "panel1") << panel(w, "Panel2");
        okay(w);
    });
    EXPECT_EQ(panels, QStringList({"1", "50%"}));
    // The cleared Check1 gives noshade and Option1 gives align=left; size and width are written
    // because 1 and 50 differ from the starting 2 and 100.
    const QString rule = "<Hr noshade align=left size=1 width=50%>";
    EXPECT_EQ(editor()->text(), rule);

    // Reopened untouched, the width still shows and is still written.
    setPage("");
    line([&panels](QWidget* w) {
        panels << panel(w, "Panel2");
        okay(w);
    });
    EXPECT_EQ(panels.last(), "50%");
    EXPECT_EQ(editor()->text(), rule);

    // The switch has been on until here, as the attributes above show, so one trigger turns it
    // off.
    action("netscapetags")->trigger();
    setPage("");
    QStringList off;
    line([&off](QWidget* w) {
        off << panel(w, "panel1") << panel(w, "Panel2");
        // Looking the controls up as plain QWidget lets one loop cover the check box, the radio
        // buttons and the bars.
        for (const char* c : {"Check1", "Option1", "Option2", "Option3", "HScroll1", "HScroll2"})
            EXPECT_FALSE(in<QWidget>(w, c)->isEnabled()) << c;
        EXPECT_TRUE(in<QPushButton>(w, "Command3")->isEnabled());
        auto* image = in<QLineEdit>(w, "Text1");
        EXPECT_TRUE(image->isEnabled());
        image->setText("bar.gif");
        okay(w);
    });
    EXPECT_EQ(off, QStringList({"N/A", "N/A"}));
    // Alignment, size, width and noshade from the earlier answer are all held back while the
    // switch is off; the image is still written.
    EXPECT_EQ(editor()->text(), "<Hr SRC=bar.gif>");
}

}  // namespace
