/*
 * Checks the main window around the page: size and layout, option switches, hints, closing, the
 * About box and help. Tests act through actions, keys or pointer moves, then read the widgets and
 * tglm.ini. That file is read when the window starts, so a fixture wanting other settings writes
 * it in beforeStart. It is written by the toolbar, Netscape and colour switches and on closing,
 * but not by word wrap alone.
 */
#include "core/settings/SettingsFile.h"
#include "gui/MainWindowFixture.h"
#include "gui/window/HelpWindow.h"
#include "gui/window/Twips.h"

#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTextBrowser>

namespace {

class WindowTest : public MainWindowTest {
protected:
    QLabel* label(const char* name) const { return find<QLabel>(name); }
    QString hint() const { return label("leftstatus")->text(); }
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips; the tolerance of 15 used below
    // allows one pixel of rounding.
    int twips(int pixels) const { return Twips::forWidget(window.get()).fromPixels(pixels); }
    void moveOver(QWidget* w) { QTest::mouseMove(w, w->rect().center()); }
    bool iniWritten() const { return QFile::exists(path("tglm.ini")); }
};

TEST_F(WindowTest, StartsWithDefaultsWithoutSettingsFile)
{
    EXPECT_EQ(label("statusbar")->text(),
              "Error - tglm.ini not found  tglm.ini: No such file or directory");
    for (const char* sw : {"wordwrap", "toolbar", "netscapetags", "autohelp", "colourtags"})
        EXPECT_TRUE(action(sw)->isChecked()) << sw;
    // The outer size is 8625 x 5970 twips: the client plus the frame's borders and caption.
    EXPECT_NEAR(twips(window->width() + 8), 8625, 15);
    // At 96 dpi 5970 twips are 398 pixels: a client height of 372 plus 26 for the borders and
    // caption.
    EXPECT_NEAR(twips(window->height() + 26), 5970, 15);
    EXPECT_NEAR(twips(find<QFrame>("Frame1")->height()), 1575, 15);
    EXPECT_NEAR(twips(editor()->y()), 1740, 15);
    EXPECT_TRUE(label("leftstatus")->isVisible());
    EXPECT_FALSE(iniWritten());
}

class StartCollapsed : public WindowTest {
protected:
    void beforeStart() override
    {
        Settings s;
        s.toolbarOn = false;
        s.autoHelpOn = false;
        s.netscapeTagsOn = false;
        s.colourTagsOn = false;
        writeFile("tglm.ini", writeSettings(s));
    }
};

TEST_F(StartCollapsed, ToolbarAndHintsOffFromTheFile)
{
    EXPECT_EQ(label("statusbar")->text(), "Tagloom");
    EXPECT_FALSE(action("toolbar")->isChecked());
    EXPECT_FALSE(action("autohelp")->isChecked());
    // With the toolbar off the frame shrinks from 1575 to 615 twips and the page moves up from
    // 1740 to 720.
    EXPECT_NEAR(twips(find<QFrame>("Frame1")->height()), 615, 15);
    EXPECT_NEAR(twips(editor()->y()), 720, 15);
    EXPECT_FALSE(label("leftstatus")->isVisible());
    EXPECT_NEAR(twips(label("statusbar")->x()), 120, 15);
    EXPECT_FALSE(action("blink")->isEnabled());
    EXPECT_FALSE(action("Nobreak")->isEnabled());
    EXPECT_FALSE(action("colourtags")->isChecked());
    for (const char* page : {"textnoscroll", "textscroll"})
        EXPECT_FALSE(find<PageEditor>(page)->colouring()) << page;

    // Switching back on rearranges and rewrites the settings.
    QTest::keyClick(editor(), Qt::Key_F5);
    EXPECT_NEAR(twips(find<QFrame>("Frame1")->height()), 1575, 15);
    EXPECT_NEAR(twips(editor()->y()), 1740, 15);
    Settings s;
    loadSettingsFile(path("tglm.ini"), s);
    EXPECT_TRUE(s.toolbarOn);
    // The other settings are carried over when the file is rewritten, so auto help, which was not
    // touched, is still off in it.
    EXPECT_FALSE(s.autoHelpOn);
}

TEST_F(WindowTest, ColourTagsSwitchReachesBothPageControlsAndTheFile)
{
    // In the Custom menu right after Auto Help.
    const QList<QAction*> entries = find<QMenu>("custom")->actions();
    const qsizetype autoHelp = entries.indexOf(action("autohelp"));
    // indexOf gives -1 for a missing entry, which would make autoHelp + 1 a valid index, 0, and
    // compare an unrelated entry.
    ASSERT_GE(autoHelp, 0);
    ASSERT_LT(autoHelp + 1, entries.size());
    EXPECT_EQ(entries[autoHelp + 1], action("colourtags"));
    EXPECT_EQ(action("colourtags")->text().remove('&'), "Colour Tags");
    EXPECT_TRUE(action("colourtags")->shortcut().isEmpty());
    action("colourtags")->hover();
    EXPECT_EQ(hint(), "Colour tags on/off");

    auto* noScroll = find<PageEditor>("textnoscroll");
    auto* scroll = find<PageEditor>("textscroll");
    for (const bool on : {false, true}) {
        action("colourtags")->trigger();
        EXPECT_EQ(action("colourtags")->isChecked(), on);
        EXPECT_EQ(noScroll->colouring(), on);
        EXPECT_EQ(scroll->colouring(), on);
        Settings s;
        // Preset to the opposite, so that the check passes only if the value came from the file.
        s.colourTagsOn = !on;
        ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), s).ok());
        EXPECT_EQ(s.colourTagsOn, on);
    }
}

TEST_F(WindowTest, NetscapeSwitchDisablesItsCommandsWhateverTheSelection)
{
    setPage("some text", 0, 4);
    EXPECT_TRUE(action("blink")->isEnabled());
    QTest::keyClick(editor(), Qt::Key_F9);
    EXPECT_FALSE(action("netscapetags")->isChecked());
    // Both selection states are set after the switch, since a change of selection is what could
    // enable the commands again.
    for (bool selected : {true, false}) {
        editor()->setSelStart(0);
        editor()->setSelLength(selected ? 4 : 0);
        EXPECT_FALSE(action("blink")->isEnabled());
        EXPECT_FALSE(action("Nobreak")->isEnabled());
    }
    Settings s;
    loadSettingsFile(path("tglm.ini"), s);
    EXPECT_FALSE(s.netscapeTagsOn);
}

TEST_F(WindowTest, WordWrapTwiceKeepsTextCaretAndSelection)
{
    setPage("a long line of text", 2, 4);
    auto* noScroll = find<PageEditor>("textnoscroll");
    auto* scroll = find<PageEditor>("textscroll");
    action("wordwrap")->trigger();
    EXPECT_EQ(editor(), scroll);
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_FALSE(noScroll->isVisible());
    EXPECT_EQ(scroll->text(), "a long line of text");
    EXPECT_EQ(scroll->selStart(), 2);
    EXPECT_EQ(scroll->selLength(), 4);
    // Commands now work on the control shown.
    action("bold")->trigger();
    EXPECT_EQ(scroll->text(), "a <B>long</B> line of text");

    action("wordwrap")->trigger();
    EXPECT_EQ(editor(), noScroll);
    EXPECT_EQ(noScroll->text(), "a <B>long</B> line of text");
    // The tags are 3 and 4 characters long, so the caret after the bold word is at 2 + 3 + 4 + 4 =
    // 13.
    EXPECT_EQ(noScroll->selStart(), 13);
    EXPECT_TRUE(button("SSCommand1")->property("unsavedMark").toBool());
    EXPECT_FALSE(iniWritten());
}

TEST_F(WindowTest, CloseAsksAboutUnsavedPagesAndWritesTheSettings)
{
    QTest::keyClicks(editor(), "unsaved");
    QString question;
    // Cancel stops the close before anything is written; Ok, given below through the close box,
    // lets it finish and write.
    answerMessageBox(QMessageBox::Cancel, &question);
    action("close")->trigger();
    EXPECT_EQ(question, "Close Tagloom: One or more pages have not been saved. Are you sure you "
                        "want to continue?");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(iniWritten());

    answerMessageBox(QMessageBox::Ok);
    window->close();  // the close box
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(iniWritten());
}

TEST_F(WindowTest, CloseWithEverythingSavedAsksNothing)
{
    // closeCheck is called directly: it writes the settings by itself, without the window being
    // closed, and returns true when closing may go on.
    EXPECT_TRUE(window->closeCheck());
    EXPECT_TRUE(iniWritten());
    Settings s;
    ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), s).ok());
    EXPECT_NEAR(*s.windowWidth, 8625, 15);
}

TEST_F(WindowTest, CutFromTheFileNameBoxLeavesThePageAlone)
{
    // Cut is offered while the page has a selection; it acts where the focus is.
    setPage("page text", 0, 4);
    auto* box = find<QLineEdit>("filetext");
    box->setText("name.html");
    box->selectAll();
    box->setFocus();
    action("cut")->trigger();
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "name.html");
    EXPECT_EQ(editor()->text(), "page text");
    EXPECT_EQ(editor()->selLength(), 4);

    // Pasting into the page is an ordinary change, with no undo snapshot.
    editor()->setFocus();
    // This also drops the selection of 4; otherwise the paste would replace "page" and not go in
    // front of it. The clipboard still holds the name cut above.
    editor()->setSelStart(0);
    action("paste")->trigger();
    EXPECT_EQ(editor()->text(), "name.htmlpage text");
    EXPECT_FALSE(action("undo")->isEnabled());
    EXPECT_TRUE(button("SSCommand1")->property("unsavedMark").toBool());
}

TEST_F(WindowTest, HintsFollowThePointer)
{
    moveOver(button("Command18"));
    EXPECT_EQ(hint(), "Bold");
    moveOver(editor());
    // The page clears the hint, unlike a button that has none, such as Command1 below, where the
    // last one stays.
    EXPECT_EQ(hint(), "");

    // From "Sup" onto "Sub", which has no hint of its own.
    moveOver(button("Command22"));
    moveOver(button("Command1"));
    EXPECT_EQ(hint(), "Superscript");

    moveOver(label("Rightstatus"));
    EXPECT_EQ(hint(), "Page size (bytes)");
    moveOver(find<QLineEdit>("filetext"));
    EXPECT_EQ(hint(), "");

    // "Undo" even while the menu says "Redo".
    setPage("x", 0, 1);
    action("bold")->trigger();
    action("undo")->trigger();
    moveOver(button("SSCommand3"));
    EXPECT_EQ(hint(), "Undo");

    // Written while the panel is hidden, shown when it comes back.
    QTest::keyClick(editor(), Qt::Key_F11);
    EXPECT_FALSE(label("leftstatus")->isVisible());
    moveOver(button("Command18"));
    QTest::keyClick(editor(), Qt::Key_F11);
    EXPECT_TRUE(label("leftstatus")->isVisible());
    EXPECT_EQ(hint(), "Bold");
}

TEST_F(WindowTest, NeverSmallerThanTheMinimum)
{
    window->resize(50, 50);
    // The limits are outer sizes: at 96 dpi 217 by 214 pixels, so a client area of 209 by 188.
    EXPECT_NEAR(twips(window->width() + 8), 3255, 15);
    EXPECT_NEAR(twips(window->height() + 26), 3210, 15);
}

TEST_F(WindowTest, AboutBoxAndHelp)
{
    QStringList seen;
    // The expected list depends on the order of the labels among the box's children; the first of
    // them has no text.
    whenModal([&seen](QWidget* w) {
        seen << w->objectName() << w->windowTitle();
        for (QLabel* l : w->findChildren<QLabel*>())
            seen << l->text();
        auto* okay = w->findChild<QPushButton*>("Command1");
        ASSERT_TRUE(okay);
        seen << okay->text();
        okay->click();
    });
    QTest::keyClick(editor(), Qt::Key_F2);
    EXPECT_EQ(seen, QStringList({"about", "About Tagloom", "", "Tagloom", "Version 4.00", "Okay"}));

    action("helpcontents")->trigger();
    // Help is not modal: the trigger returns with the window open, so it is checked directly.
    ASSERT_TRUE(window->helpWindow());
    EXPECT_TRUE(window->helpWindow()->isVisible());
    EXPECT_TRUE(window->helpWindow()->browser()->toPlainText().contains("Tagloom"));
}

}  // namespace

namespace {

TEST_F(WindowTest, MinimisingHidesTheToolWindowsForGood)
{
    QWidget tool(nullptr, Qt::Tool);
    window->hideWhenMinimised(&tool);
    tool.show();
    window->showMinimized();
    // Lets the event loop deliver the change of window state before the check.
    QTest::qWait(20);
    EXPECT_FALSE(tool.isVisible());
    window->showNormal();
    // Gives a tool window that is wrongly brought back time to appear; without the wait the last
    // check could pass too early.
    QTest::qWait(20);
    EXPECT_FALSE(tool.isVisible());
}

}  // namespace
