/*
 * Checks the Insert Image dialog from its menu entry, from the entries for internal images and
 * through its file picker, comparing the tag written to the editor. As the dialog is modal, each
 * answer is registered with whenModal before the action that opens it, and local lists carry what
 * the answer saw back to the test. Fields are expected to survive from one opening to the next
 * within a test, so later steps build on values set by earlier ones and their order matters.
 */
#include "gui/MainWindowFixture.h"
#include "gui/dialogs/FormHelpers.h"

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

namespace {

using namespace form;

class ImageDialogTest : public MainWindowTest {
protected:
    // Opens the dialog from the menu and hands it to `answer`. The name and title are checked
    // first, so that `answer` never presses buttons on some other modal window.
    void image(std::function<void(QWidget*)> answer)
    {
        whenModal([answer](QWidget* w) {
            ASSERT_EQ(w->objectName(), "imgsrc");
            ASSERT_EQ(w->windowTitle(), "Insert Image");
            answer(w);
        });
        action("imageinsert")->trigger();
    }
    void netscapeTags(bool on)
    {
        // Triggering the action flips it, so it is triggered only when its state differs from the
        // one wanted.
        if (action("netscapetags")->isChecked() != on)
            action("netscapetags")->trigger();
        // The check mark alone is not enough: the core must have taken the new state too.
        ASSERT_EQ(window->core().netscapeTagsOn(), on);
    }
};

TEST_F(ImageDialogTest, NetscapeSwitchDecidesBorderAndSpacingAndFieldsStay)
{
    QStringList panels;
    image([&panels](QWidget* w) {
        panels << panel(w, "panel1") << panel(w, "panel2") << panel(w, "panel3");
        in<QLineEdit>(w, "Text1")->setText("a.gif");
        in<QLineEdit>(w, "Text2")->setText("Logo");
        in<QRadioButton>(w, "Option5")->setChecked(true);
        in<QScrollBar>(w, "HScroll3")->setValue(0);
        in<QScrollBar>(w, "HScroll4")->setValue(5);
        in<QScrollBar>(w, "HScroll5")->setValue(10);
        panels << panel(w, "panel1") << panel(w, "panel2") << panel(w, "panel3");
        okay(w);
    });
    // The first three are the starting values, the last three follow the bars. Border 0 is written
    // because it differs from the starting 1; a border left at 1 stays out of the tag, as the
    // browse test shows.
    EXPECT_EQ(panels, QStringList({"1", "0", "0", "0", "5", "10"}));
    EXPECT_EQ(editor()->text(), "<IMG SRC=a.gif ALT=Logo align=left border=0 hspace=5 vspace=10>");
    // A lone tag: the caret ends after it.
    EXPECT_EQ(editor()->selStart(), editor()->text().size());

    netscapeTags(false);
    setPage("");
    QStringList seen;
    image([&seen](QWidget* w) {
        seen << in<QLineEdit>(w, "Text1")->text() << in<QLineEdit>(w, "Text2")->text()
             << panel(w, "panel1") << panel(w, "panel2") << panel(w, "panel3");
        for (const char* bar : {"HScroll3", "HScroll4", "HScroll5"})
            EXPECT_FALSE(in<QScrollBar>(w, bar)->isEnabled()) << bar;
        // Unlike in the Insert Line dialog, alignment does not depend on the switch, so Option5
        // stays usable and align=left is still written below.
        EXPECT_TRUE(in<QRadioButton>(w, "Option5")->isChecked());
        EXPECT_TRUE(in<QRadioButton>(w, "Option1")->isEnabled());
        EXPECT_TRUE(in<QLineEdit>(w, "Text2")->isEnabled());
        okay(w);
    });
    EXPECT_EQ(seen, QStringList({"a.gif", "Logo", "N/A", "N/A", "N/A"}));
    EXPECT_EQ(editor()->text(), "<IMG SRC=a.gif ALT=Logo align=left>");

    netscapeTags(true);
    seen.clear();
    image([&seen](QWidget* w) {
        seen << panel(w, "panel1") << panel(w, "panel2") << panel(w, "panel3");
        EXPECT_TRUE(in<QScrollBar>(w, "HScroll3")->isEnabled());
        in<QPushButton>(w, "Command2")->click();
    });
    // N/A was only a display: the bars kept 0, 5 and 10 while they were disabled, and the
    // read-outs return with the switch.
    EXPECT_EQ(seen, QStringList({"0", "5", "10"}));
}

TEST_F(ImageDialogTest, InternalImageFillsTheFilenameAndOpensTheDialog)
{
    QString shown;
    whenModal([&shown](QWidget* w) {
        ASSERT_EQ(w->objectName(), "imgsrc");
        shown = in<QLineEdit>(w, "Text1")->text();
        okay(w);
    });
    // With text selected the element goes in front of it.
    setPage("word", 0, 4);
    action("imgmovie")->trigger();
    EXPECT_EQ(shown, "internal-gopher-movie");
    EXPECT_EQ(editor()->text(), "<IMG SRC=internal-gopher-movie>word");

    // Only the file name is overwritten; the other fields stay.
    whenModal([](QWidget* w) {
        in<QLineEdit>(w, "Text2")->setText("d");
        in<QRadioButton>(w, "Option6")->setChecked(true);
        in<QPushButton>(w, "Command2")->click();
    });
    action("imgcomputer")->trigger();
    setPage("");
    whenModal([](QWidget* w) { okay(w); });
    action("imgdocument")->trigger();
    // ALT=d and align=center were set in the showing closed with Command2, so leaving that way
    // keeps the fields, while the menu entry has replaced the file name.
    EXPECT_EQ(editor()->text(), "<IMG SRC=internal-gopher-telnet ALT=d align=center>");
}

TEST_F(ImageDialogTest, BrowsePicksAPictureByItsNameAlone)
{
    // The folder has to exist before writeFile can put a picture in it.
    QDir().mkpath(path("pics"));
    writeFile("pics/logo.gif", "GIF89a");
    QStringList seen;
    image([this, &seen](QWidget* w) {
        auto* files = in<QFileDialog>(w, "CommonDialog1");
        seen << files->windowTitle() << files->nameFilters().join(";;");
        // The file dialog's answer must be in place before the click, because the line after it
        // already reads the chosen name.
        answerFileDialog(path("pics/logo.gif"));
        in<QPushButton>(w, "Command3")->click();
        seen << in<QLineEdit>(w, "Text1")->text();
        okay(w);
    });
    EXPECT_EQ(seen, QStringList({"Insert Image...",
                                 "All Picture Files (*.gif *.jpg *.bmp);;All files (*)",
                                 "logo.gif"}));
    // The folder is dropped from the chosen path; the page gets the bare file name.
    EXPECT_EQ(editor()->text(), "<IMG SRC=logo.gif>");
}

}  // namespace
