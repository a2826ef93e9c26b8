/*
 * Drives a real main window through its named widgets and menu actions, then compares the panels,
 * the page and the files in the test's directory. An answer to a dialog is set up before the
 * action that opens it, because the action returns only once the dialog is gone. Settings that a
 * test needs at start are written in beforeStart, ahead of the window. Page switches and edits
 * leave work files in the same directory, and the last test checks that a second window keeps away
 * from them.
 */
#include "core/settings/SettingsFile.h"
#include "gui/MainWindowFixture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>

namespace {

class FilesTest : public MainWindowTest {
protected:
    // Looks for a label first and falls back to a line edit, so one call reads either kind. The
    // name must belong to one of the two, as the second result is used unchecked.
    QString text(const char* name) const
    {
        if (auto* l = find<QLabel>(name))
            return l->text();
        return find<QLineEdit>(name)->text();
    }
    // The mark is a dynamic property; while it is unset the variant is invalid and reads as false.
    bool unsavedMark() const { return button("SSCommand1")->property("unsavedMark").toBool(); }
};

TEST_F(FilesTest, StartsWithoutSettingsFile)
{
    // The panel adds two spaces, the file's name and the system's reason to the text that status()
    // returns alone.
    EXPECT_EQ(text("statusbar"), "Error - tglm.ini not found  tglm.ini: No such file or directory");
    EXPECT_EQ(window->status(), "Error - tglm.ini not found");
    EXPECT_EQ(text("page"), "1");
    EXPECT_EQ(text("filetext"), "");
    EXPECT_EQ(find<QScrollBar>("HScroll1")->value(), 1);
    EXPECT_FALSE(unsavedMark());
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(action(QStringLiteral("old_%1").arg(i))->text(), QStringLiteral("&%1.").arg(i));
    auto* file = find<QMenu>("Filemenuitem");
    // Emitted by hand, as the menu is never opened here and the entries' enabled state is checked
    // as of this signal.
    emit file->aboutToShow();
    EXPECT_FALSE(action("old_1")->isEnabled());
}

TEST_F(FilesTest, WithoutSettingsFileTheEntriesShowANameAsSoonAsTheListChanges)
{
    writeFile("page.html", "page");
    answerFileDialog(path("page.html"));
    action("Open")->trigger();
    EXPECT_EQ(action("old_1")->text(), "&1. " + path("page.html"));
    // An empty entry now ends in a blank after the number, where at start it was just "&2.".
    EXPECT_EQ(action("old_2")->text(), "&2. ");

    answerFileDialog(path("copy.html"));
    action("saveas")->trigger();
    EXPECT_EQ(action("old_1")->text(), "&1. " + path("copy.html"));
    EXPECT_EQ(action("old_2")->text(), "&2. " + path("page.html"));
    emit find<QMenu>("Filemenuitem")->aboutToShow();
    EXPECT_TRUE(action("old_2")->isEnabled());
    EXPECT_FALSE(action("old_3")->isEnabled());

    // The entry opens its file.
    action("old_2")->trigger();
    EXPECT_EQ(text("filetext"), path("page.html"));
    EXPECT_EQ(action("old_1")->text(), "&1. " + path("page.html"));
}

class StartWithSettings : public FilesTest {
protected:
    void beforeStart() override
    {
        Settings s;
        // The gap at index 1 is deliberate: the tests below check that it stays a gap and b.html
        // keeps its place.
        s.recentFiles = {path("R&D.html"), "", path("b.html"), "", "", ""};
        s.tagCase = 0;
        s.windowWidth = 9000;
        s.windowHeight = 6000;
        writeFile("tglm.ini", writeSettings(s));
        // Left behind by an earlier run.
        writeFile("tmptg3.tlp", "old page");
        writeFile("tmpundo.tlp", "old undo");
    }
};

TEST_F(StartWithSettings, ReadsTheFileAndClearsWhatAnEarlierRunLeft)
{
    EXPECT_EQ(text("statusbar"), "Tagloom");
    // A single & in a menu text marks the shortcut letter, so the one in the file name is doubled.
    EXPECT_EQ(action("old_1")->text(), "&1. " + path("R&&D.html"));
    EXPECT_EQ(action("old_2")->text(), "&2. ");
    emit find<QMenu>("Filemenuitem")->aboutToShow();
    EXPECT_TRUE(action("old_1")->isEnabled());
    EXPECT_FALSE(action("old_2")->isEnabled());
    EXPECT_TRUE(action("old_3")->isEnabled());
    EXPECT_FALSE(QFile::exists(path("tmptg3.tlp")));
    EXPECT_FALSE(QFile::exists(path("tmpundo.tlp")));

    action("fontsz_5")->trigger();
    EXPECT_EQ(editor()->text(), "<FONT SIZE=+3></FONT>");
}

TEST_F(StartWithSettings, ASecondEditorsRecentFilesAreKeptAndShown)
{
    // Another editor in the same directory wrote the file meanwhile.
    Settings other;
    // Loaded first so that only the recent files differ from what is on disk when it is written
    // back.
    ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), other).ok());
    other.recentFiles = {path("other.html"), path("R&D.html"), path("b.html"), "", "", ""};
    ASSERT_TRUE(saveSettingsFile(path("tglm.ini"), other));

    // The window still holds the list it read at start; saving must take up the newer one from
    // disk, not overwrite it.
    window->saveSettings();
    EXPECT_EQ(action("old_1")->text(), "&1. " + path("other.html"));
    EXPECT_EQ(action("old_2")->text(), "&2. " + path("R&&D.html"));
    Settings written;
    ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), written).ok());
    EXPECT_EQ(written.recentFiles[0], path("other.html"));
    EXPECT_EQ(written.recentFiles[2], path("b.html"));
}

TEST_F(StartWithSettings, OpenThroughTheDialogPutsTheFileFirst)
{
    writeFile("page.html", "<Html>\r\n</Html>\r\n");
    answerFileDialog(path("page.html"));
    action("Open")->trigger();
    EXPECT_EQ(editor()->text(), "<Html>\n</Html>\n");
    EXPECT_EQ(text("filetext"), path("page.html"));
    // The size counts a line break as two: 6 + 2 + 7 + 2 = 17, though the page text has 15
    // characters.
    EXPECT_EQ(text("Rightstatus"), "17");
    EXPECT_FALSE(unsavedMark());
    EXPECT_EQ(action("old_1")->text(), "&1. " + path("page.html"));
    EXPECT_EQ(action("old_2")->text(), "&2. " + path("R&&D.html"));

    Settings written;
    loadSettingsFile(path("tglm.ini"), written);
    EXPECT_EQ(written.recentFiles[0], path("page.html"));
    EXPECT_EQ(written.recentFiles[1], path("R&D.html"));
    // The new file shifts every entry by one, the gap included, so b.html goes from index 2 to 3.
    EXPECT_EQ(written.recentFiles[3], path("b.html"));
}

TEST_F(FilesTest, SaveShortcutAndTheUnsavedMark)
{
    QTest::keyClicks(editor(), "hello");
    EXPECT_TRUE(unsavedMark());
    // With a name in the box, Save writes there without a dialog.
    find<QLineEdit>("filetext")->setText(path("out.html"));
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readBytes(path("out.html")), "hello");
    EXPECT_EQ(text("statusbar"), "Save complete.");
    EXPECT_FALSE(unsavedMark());
    QTest::keyClicks(editor(), "!");
    EXPECT_TRUE(unsavedMark());
    // The first key after a save also clears its message.
    EXPECT_EQ(text("statusbar"), "");
}

TEST_F(FilesTest, SaveAsAddsTheDefaultExtension)
{
    QTest::keyClicks(editor(), "x");
    answerFileDialog(path("noext"));
    // The page has no file name yet, so the save button asks for one.
    QTest::mouseClick(button("SSCommand1"), Qt::LeftButton);
    EXPECT_EQ(text("filetext"), path("noext.html"));
    EXPECT_EQ(readBytes(path("noext.html")), "x");
}

TEST_F(FilesTest, PageNotSavedCancelKeepsThePage)
{
    QTest::keyClicks(editor(), "mine");
    QString question;
    answerMessageBox(QMessageBox::Cancel, &question);
    action("clearpage")->trigger();
    EXPECT_EQ(question, "Page not saved: The current page has not been saved. Are you sure you "
                        "want to continue?");
    EXPECT_EQ(editor()->text(), "mine");

    answerMessageBox(QMessageBox::Ok);
    action("clearpage")->trigger();
    EXPECT_EQ(editor()->text(), "");
}

TEST_F(FilesTest, SaveAfterClearPageAsksBeforeReplacingTheFileAndEnterKeepsIt)
{
    writeFile("page.html", "old");
    answerFileDialog(path("page.html"));
    action("Open")->trigger();
    // The window's keys reach it once it is active again after a dialog.
    const auto activate = [this] {
        // Activation arrives through the event loop, so the wait lets events run until this window
        // is the active one, and gives false on a timeout.
        window->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); });
    };
    ASSERT_TRUE(activate());
    // Clearing empties the page but keeps its file name, so a plain Save would now replace the old
    // file's contents.
    QTest::keyClick(editor(), Qt::Key_N, Qt::ControlModifier);  // Clear Page
    ASSERT_EQ(editor()->text(), "");
    QTest::keyClicks(editor(), "new");
    QString question;
    // Enter takes the default answer.
    whenModal([&question](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        question = box->windowTitle() + ": " + box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(question, "Save: Replace page.html with this page?");
    EXPECT_EQ(readBytes(path("page.html")), "old");
    EXPECT_TRUE(unsavedMark());

    answerMessageBox(QMessageBox::Ok);
    ASSERT_TRUE(activate());
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readBytes(path("page.html")), "new");
    EXPECT_EQ(text("statusbar"), "Save complete.");
}

TEST_F(FilesTest, ScrollBarSwitchesPagesAndEnterInThePageBoxDoesNot)
{
    QTest::keyClicks(editor(), "first");
    auto* scroll = find<QScrollBar>("HScroll1");
    scroll->setValue(2);
    EXPECT_EQ(text("page"), "2");
    EXPECT_EQ(editor()->text(), "");
    // Text, mark and undo belong to the page shown: page 2 starts clean while page 1 keeps its
    // unsaved mark.
    EXPECT_FALSE(unsavedMark());
    EXPECT_FALSE(action("undo")->isEnabled());
    EXPECT_TRUE(editor()->hasFocus());

    auto* box = find<QLineEdit>("page");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(text("page"), "2");
    EXPECT_EQ(scroll->value(), 2);

    scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(text("page"), "1");
    EXPECT_EQ(editor()->text(), "first");
    EXPECT_TRUE(unsavedMark());
}

}  // namespace

namespace {

TEST_F(FilesTest, SecondEditorInTheSameDirectoryLeavesTheFirstOnesPagesAlone)
{
    QTest::keyClicks(editor(), "first editor's page");
    find<QScrollBar>("HScroll1")->setValue(2);
    // Leaving page 1 wrote its work file, and the bold command below writes the undo file. Both
    // must exist first, or the checks on the second window would prove nothing.
    ASSERT_TRUE(QFile::exists(path("tmptg1.tlp")));
    action("bold")->trigger();
    ASSERT_TRUE(QFile::exists(path("tmpundo.tlp")));

    {
        MainWindow second;
        EXPECT_EQ(second.programDirectory(), workDir());
        EXPECT_NE(second.workDirectory(), workDir());
        // The second one's start cleared its own directory, not this one.
        EXPECT_TRUE(QFile::exists(path("tmptg1.tlp")));
        EXPECT_TRUE(QFile::exists(path("tmpundo.tlp")));
        // The second window also fills and leaves its page 1, using the same file name in its own
        // directory.
        second.activeEditor()->setText("second editor's page");
        second.findChild<QScrollBar*>("HScroll1")->setValue(2);
        EXPECT_TRUE(QFile::exists(second.workDirectory() + "tmptg1.tlp"));
    }
    // Done after the second window is destroyed, so its closing is covered too.
    find<QScrollBar>("HScroll1")->setValue(1);
    EXPECT_EQ(editor()->text(), "first editor's page");
}

}  // namespace
