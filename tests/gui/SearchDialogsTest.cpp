/*
 * Drives the find and replace dialogs, the replace questions and tag stripping through the main
 * window, then checks page text, selection and status line. A dialog blocks the action that opens
 * it, so a test first registers with whenModal what to do inside it and triggers the action
 * afterwards; what the handler recorded is checked once the action returns. Handlers that lead to
 * a further dialog register the next one before they click. Command1 is the Okay button and
 * Command2 leaves the dialog without searching.
 */
#include "core/pages/PageCommands.h"
#include "core/pages/PageSet.h"
#include "gui/MainWindowFixture.h"
#include "support/StripCases.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

class SearchDialogsTest : public MainWindowTest {
protected:
    QString status() const { return find<QLabel>("statusbar")->text(); }

    // Fills the find text (and the replacement) of the dialog that opens, then presses Okay.
    void answerSearch(const QString& form, const QString& text, bool wholeWords,
                      const QString& replacement = QString(), bool confirm = false,
                      std::function<void()> then = {})
    {
        // Captured by value because this runs after answerSearch has returned.
        whenModal([form, text, wholeWords, replacement, confirm, then](QWidget* w) {
            ASSERT_EQ(w->objectName(), form);
            w->findChild<QLineEdit*>("findtext")->setText(text);
            w->findChild<QCheckBox*>("Check2")->setChecked(wholeWords);
            // Null in a form without a replacement field, so one helper serves both dialogs.
            if (auto* with = w->findChild<QLineEdit*>("Text1"))
                with->setText(replacement);
            if (auto* ask = w->findChild<QCheckBox*>("Check3"))
                ask->setChecked(confirm);
            // Runs before the click, because the click starts the replace and its first question
            // opens while the click is still being handled.
            if (then)
                then();
            w->findChild<QPushButton*>("Command1")->click();
        });
    }
    // Answers the replace questions in turn.
    void answerQuestions(QList<QMessageBox::StandardButton> buttons, QStringList* seen)
    {
        if (buttons.isEmpty())
            return;
        // Takes the first button for this box and passes the rest on: {No, Yes} answers No here,
        // then registers a handler for {Yes}. An empty list registers nothing and ends the chain.
        // The list behind seen must outlive the whole chain.
        whenModal([this, buttons, seen](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            seen->append(box->windowTitle() + ": " + box->text());
            QList<QMessageBox::StandardButton> rest = buttons;
            const QMessageBox::StandardButton now = rest.takeFirst();
            // Before the click, since the click lets the replace go on to its next question.
            answerQuestions(rest, seen);
            box->button(now)->click();
        });
    }
};

TEST_F(SearchDialogsTest, FindThenFindNext)
{
    setPage("aaa");
    answerSearch("findform", "aa", false);
    action("find")->trigger();
    EXPECT_EQ(editor()->selStart(), 0);
    EXPECT_EQ(editor()->selLength(), 2);
    EXPECT_EQ(status(), "Match found!");
    action("findnext")->trigger();
    // The next search starts one character after the last match began, so overlapping matches
    // count: "aa" is found at 0 and at 1. From 2 only one "a" is left, so the third search fails
    // and the selection stays.
    EXPECT_EQ(editor()->selStart(), 1);
    QTest::mousePress(button("SSCommand5"), Qt::LeftButton);
    QTest::mouseRelease(button("SSCommand5"), Qt::LeftButton);
    EXPECT_EQ(status(), "No more matches found for 'aa'.");
    EXPECT_EQ(editor()->selStart(), 1);
}

TEST_F(SearchDialogsTest, FindNextWithoutATextOpensTheDialog)
{
    setPage("abc");
    QString opened;
    whenModal([&opened](QWidget* w) {
        opened = w->objectName() + " " + w->windowTitle();
        w->findChild<QPushButton*>("Command2")->click();
    });
    QTest::keyClick(editor(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(opened, "findform Find");
    EXPECT_EQ(status(), "");  // nothing was searched
}

TEST_F(SearchDialogsTest, OkayWithAnEmptyTextKeepsTheDialogOpen)
{
    bool stillOpen = false;
    whenModal([&stillOpen](QWidget* w) {
        w->findChild<QPushButton*>("Command1")->click();
        // Read before Command2 closes the dialog; afterwards it would be false in either case.
        stillOpen = w->isVisible();
        w->findChild<QPushButton*>("Command2")->click();
    });
    QTest::mousePress(button("SSCommand5"), Qt::RightButton);
    EXPECT_TRUE(stillOpen);
}

TEST_F(SearchDialogsTest, ReplaceAsksAndItsFieldsLeaveFindNextAlone)
{
    setPage("one two one");
    answerSearch("findform", "two", true);
    action("find")->trigger();
    ASSERT_EQ(editor()->selStart(), 4);

    QStringList seen;
    // The whole-word matches are at 0 and 8. No keeps the first and Yes replaces the second, which
    // gives "one two 1" and then the end of the search.
    answerSearch("replaceform", "one", true, "1", true, [&] {
        answerQuestions({QMessageBox::No, QMessageBox::Yes}, &seen);
    });
    action("replace")->trigger();
    EXPECT_EQ(seen, QStringList({"Replace Text: Do you want to replace this text?",
                                 "Replace Text: Do you want to replace this text?"}));
    EXPECT_EQ(editor()->text(), "one two 1");
    EXPECT_EQ(status(), "No more matches found for 'one'.");
    // A replace leaves nothing to undo, even though it changed the text.
    EXPECT_FALSE(action("undo")->isEnabled());

    // Find Next still looks for the Find dialog's text.
    editor()->setSelStart(0);
    action("findnext")->trigger();
    EXPECT_EQ(editor()->selStart(), 4);
    EXPECT_EQ(editor()->selText(), "two");
}

TEST_F(SearchDialogsTest, ReplaceFieldsStayUntilTheCloseBox)
{
    setPage("a");
    // Okay keeps the fields for the next opening, here with the confirm box unticked. The close
    // box drops them, so the third opening shows an empty text, Option2 chosen and confirm ticked
    // again.
    answerSearch("replaceform", "a", false, "b");
    action("replace")->trigger();
    EXPECT_EQ(editor()->text(), "b");

    QString kept;
    whenModal([&kept](QWidget* w) {
        kept = w->findChild<QLineEdit*>("findtext")->text() + "/" +
               w->findChild<QLineEdit*>("Text1")->text();
        w->close();  // the close box
    });
    action("replace")->trigger();
    EXPECT_EQ(kept, "a/b");

    QString fresh;
    whenModal([&fresh](QWidget* w) {
        fresh = w->findChild<QLineEdit*>("findtext")->text() +
                (w->findChild<QRadioButton*>("Option2")->isChecked() ? " from start" : " down") +
                (w->findChild<QCheckBox*>("Check3")->isChecked() ? " confirm" : "");
        w->findChild<QPushButton*>("Command2")->click();
    });
    action("replace")->trigger();
    EXPECT_EQ(fresh, " from start confirm");
}

TEST_F(SearchDialogsTest, StripTagsFromTheSelection)
{
    // The selection covers the 14 characters up to the end of the closing B tag. Stripping leaves
    // the 4 of "bold", so the caret ends at 4 and the command is disabled again.
    setPage("<P><B>bold</B> text</P>", 0, 14);
    EXPECT_TRUE(action("striptags")->isEnabled());
    action("striptags")->trigger();
    EXPECT_EQ(editor()->text(), "bold text</P>");
    EXPECT_EQ(editor()->selStart(), 4);
    EXPECT_FALSE(action("striptags")->isEnabled());
    EXPECT_TRUE(button("SSCommand1")->property("unsavedMark").toBool());
}

// The window's page control ends each run where the plain buffer does.
TEST_F(SearchDialogsTest, StripTagsLeavesTheSelectionWhereTheRunEnded)
{
    for (const StripCase& c : kStripCases) {
        SCOPED_TRACE(c.name);
        setPage(c.text, c.start, c.length);
        action("striptags")->trigger();
        EXPECT_EQ(editor()->text(), c.after);
        EXPECT_EQ(editor()->selStart(), c.selStart);
        EXPECT_EQ(editor()->selLength(), c.selLength);
    }
}

class SearchDialogFocus : public SearchDialogsTest,
                          public ::testing::WithParamInterface<const char*> {};

// After the mouse was used in the dialog, the next opening still puts the
// focus in the text to find with its text selected, so typing replaces it.
TEST_P(SearchDialogFocus, EachOpeningStartsInTheTextToFindSelected)
{
    const QString command = QString::fromLatin1(GetParam());
    setPage("some text");
    whenModal([](QWidget* w) {
        QTest::keyClicks(w->findChild<QLineEdit*>("findtext"), "zzz");
        auto* tick = w->findChild<QCheckBox*>("Check1");
        // Clicking twice leaves the option as it was but moves the focus away from the text.
        QTest::mouseClick(tick, Qt::LeftButton);
        QTest::mouseClick(tick, Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    action(command)->trigger();
    ASSERT_EQ(status(), "No more matches found for 'zzz'.");

    for (const char* typed : {"q", "r"}) {
        SCOPED_TRACE(typed);
        QString focus;
        QString selected;
        QString afterTyping;
        whenModal([&, typed](QWidget* w) {
            auto* text = w->findChild<QLineEdit*>("findtext");
            focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
            selected = text->selectedText();
            // Keys as the window system delivers them: to the focused control.
            QTest::keyClick(w->windowHandle(), Qt::Key(Qt::Key_A + (typed[0] - 'a')));
            afterTyping = text->text();
            // Takes the focus out of the text again, so that the second round also follows a
            // dialog last used elsewhere.
            QTest::mouseClick(w->findChild<QCheckBox*>("Check2"), Qt::LeftButton);
            QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        });
        action(command)->trigger();
        EXPECT_EQ(focus, "findtext");
        // The first round finds the zzz left by Okay, the second the q typed before Escape, so
        // Escape keeps the text too.
        EXPECT_EQ(selected, typed[0] == 'q' ? "zzz" : "q");
        EXPECT_EQ(afterTyping, typed);
    }
}

INSTANTIATE_TEST_SUITE_P(SearchDialogs, SearchDialogFocus, ::testing::Values("find", "replace"));

TEST_F(SearchDialogsTest, ReplaceThatFindsNothingLeavesASavedPageSaved)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirming" : "without questions");
        setPage("some text");
        // The saved state is held twice, in the page set and as a mark on the page button. Both
        // are put to saved here, after the page is filled, and a search without a match must leave
        // both alone.
        window->pageCommands().pages().setSaved(1, true);
        button("SSCommand1")->setProperty("unsavedMark", false);
        answerSearch("replaceform", "zzz", true, "y", confirm);
        action("replace")->trigger();
        EXPECT_EQ(status(), "No more matches found for 'zzz'.");
        EXPECT_FALSE(button("SSCommand1")->property("unsavedMark").toBool());
        EXPECT_TRUE(window->pageCommands().pages().saved(1));
    }
}

}  // namespace
