/*
 * Checks how the pages keep their text, caret, file name and saved flag as the editor switches
 * between them and clears them. One text buffer and one page view serve all pages: on a switch the
 * text being left goes to its scratch file, and the text and name of the page switched to are put
 * into the same buffer and view. So the tests read the page on screen from buffer and pageView,
 * and a page left behind from the page set or from disk.
 */
#include "support/PagesFixture.h"

#include <gtest/gtest.h>

namespace {

class PageSetTest : public PagesFixture {};

TEST_F(PageSetTest, EachPageKeepsItsTextCaretNameAndSavedFlag)
{
    type("page one");
    buffer.setSelStart(3);
    pageView.typeFileName("/docs/one.html");
    ASSERT_FALSE(saved());

    pages->switchPage(2);
    EXPECT_EQ(pageView.pageNumber, 2);
    // Page 2 was never used, so nothing of page 1 may show through the shared buffer and view: no
    // text, no name, caret at 0.
    EXPECT_EQ(buffer.text(), "");
    EXPECT_EQ(buffer.selStart(), 0);
    EXPECT_EQ(pageView.fileName, "");
    EXPECT_FALSE(pageView.unsavedMark);
    EXPECT_TRUE(saved());
    EXPECT_EQ(readBytes(path("tmptg1.tlp")), "page one");

    type("two\nlines");
    pageView.typeFileName("/docs/two.html");
    pages->switchPage(1);
    EXPECT_EQ(buffer.text(), "page one");
    EXPECT_EQ(buffer.selStart(), 3);
    EXPECT_EQ(pageView.fileName, "/docs/one.html");
    EXPECT_TRUE(pageView.unsavedMark);
    EXPECT_EQ(pageView.pageSize, 8);
    // The page on screen has no scratch file; the one left has.
    EXPECT_EQ(readBytes(path("tmptg2.tlp")), "two\nlines");

    pages->switchPage(2);
    EXPECT_EQ(pageView.pageSize, 10);  // the line break counts two
    EXPECT_EQ(pageView.fileName, "/docs/two.html");
}

TEST_F(PageSetTest, SwitchMarksNothingUnsavedAndClearsTheMessage)
{
    type("text");
    // Typing left the page unsaved, so the flag and the mark are reset by hand, each in its own
    // place. The two switches then replace the buffer's text, which must not count as an edit.
    pages->pages().setSaved(1, true);
    pageView.unsavedMark = false;
    pageView.statusText = "Save complete.";

    pages->switchPage(7);
    pages->switchPage(1);
    EXPECT_TRUE(pages->pages().saved(1));
    EXPECT_TRUE(pages->pages().saved(7));
    EXPECT_FALSE(pageView.unsavedMark);
    EXPECT_EQ(pageView.statusText, "");
}

TEST_F(PageSetTest, EmptyPagesLeaveNoScratchFile)
{
    type("x");
    pages->switchPage(2);
    // The file has to exist here, or its absence further down would prove nothing.
    ASSERT_TRUE(QFile::exists(path("tmptg1.tlp")));
    pages->switchPage(1);
    // Emptied through the buffer, not by clearPage, so it is the next switch that has to remove
    // the old file. If it stayed, its "x" would come back with page 1.
    buffer.setText("");
    pages->switchPage(2);
    EXPECT_FALSE(QFile::exists(path("tmptg1.tlp")));
    EXPECT_FALSE(QFile::exists(path("tmptg2.tlp")));
    pages->switchPage(1);
    EXPECT_EQ(buffer.text(), "");
    EXPECT_EQ(buffer.selStart(), 0);
}

TEST_F(PageSetTest, SwitchTakesUndoAway)
{
    run("bold");
    ASSERT_EQ(view.enabled("undo"), 1);
    pages->switchPage(2);
    pages->switchPage(1);
    // Coming back to the page the command ran on does not bring undo back, although the undo file
    // is still on disk.
    EXPECT_EQ(view.enabled("undo"), 0);
    EXPECT_EQ(view.enabled("SSCommand3"), 0);
    EXPECT_TRUE(QFile::exists(path("tmpundo.tlp")));
}

TEST_F(PageSetTest, UnwritableScratchFileKeepsThePageInMemory)
{
    // A directory where the scratch file should go makes every write fail.
    ASSERT_TRUE(QDir(workDir()).mkdir("tmptg1.tlp"));
    type("must survive");
    pages->switchPage(2);
    // The text can only come from memory here, since no file could be written for page 1.
    pages->switchPage(1);
    EXPECT_EQ(buffer.text(), "must survive");
}

TEST_F(PageSetTest, FileNameTypedIntoTheBoxDoesNotMarkThePage)
{
    pageView.typeFileName("typed.html");
    EXPECT_TRUE(saved());
    pages->switchPage(3);
    pages->switchPage(1);
    EXPECT_EQ(pageView.fileName, "typed.html");
}

TEST_F(PageSetTest, ClearPageAsksOnlyForAnUnsavedPage)
{
    // A saved page is emptied without a question and keeps its name.
    buffer.setText("kept?");
    // setText counts as a change, so the page has to be set back to saved before the case without
    // a question can be tried.
    pages->pages().setSaved(1, true);
    pageView.typeFileName("a.html");
    pages->clearPage();
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_EQ(buffer.text(), "");
    EXPECT_EQ(pageView.fileName, "a.html");
    EXPECT_FALSE(saved());  // emptying a page with text is a change

    type("unsaved");
    prompts.confirmAnswers = {false};
    pages->clearPage();
    EXPECT_EQ(buffer.text(), "unsaved");
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0],
              "Page not saved: The current page has not been saved. Are you sure you want to "
              "continue?");

    prompts.confirmAnswers = {true};
    pages->clearPage();
    EXPECT_EQ(buffer.text(), "");
}

TEST_F(PageSetTest, ClearAllPagesResetsEveryPage)
{
    type("one");
    pageView.typeFileName("one.html");
    pages->switchPage(5);
    type("five");
    run("bold");
    ASSERT_TRUE(QFile::exists(path("tmpundo.tlp")));

    // After a refusal both kinds of page must be intact: page 5 in the buffer and page 1 in its
    // scratch file.
    prompts.confirmAnswers = {false};
    pages->clearAllPages();
    EXPECT_EQ(prompts.asked.size(), 1);
    EXPECT_TRUE(prompts.asked[0].startsWith("Close Tagloom: One or more pages have not been saved."));
    EXPECT_EQ(buffer.text(), "five<B></B>");
    EXPECT_TRUE(QFile::exists(path("tmptg1.tlp")));

    prompts.confirmAnswers = {true};
    pages->clearAllPages();
    EXPECT_EQ(buffer.text(), "");
    EXPECT_EQ(pageView.fileName, "");
    // Clearing resets the contents but does not move: page 5 was on screen and stays there.
    EXPECT_EQ(pageView.pageNumber, 5);
    EXPECT_FALSE(pageView.unsavedMark);
    // 0 is no page number, as pages run from 1 to 100; it means that no page is unsaved.
    EXPECT_EQ(pages->pages().firstUnsaved(), 0);
    EXPECT_FALSE(QFile::exists(path("tmptg1.tlp")));
    EXPECT_FALSE(QFile::exists(path("tmpundo.tlp")));
    pages->switchPage(1);
    EXPECT_EQ(buffer.text(), "");
    EXPECT_EQ(pageView.fileName, "");

    // With every page saved nothing is asked.
    prompts.asked.clear();
    pages->clearAllPages();
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(PageSetTest, ClearAllPagesKeepsAMessageAlreadyShown)
{
    // Unlike a switch or an edit, which both empty the status line, clearing all pages must leave
    // it alone.
    pageView.statusText = "Error - tglm.ini not found";
    pages->clearAllPages();
    EXPECT_EQ(pageView.statusText, "Error - tglm.ini not found");
}

TEST_F(PageSetTest, ChangeMarksThePageAndClearsTheMessage)
{
    pageView.statusText = "Save complete.";
    type("a\nb");
    EXPECT_TRUE(pageView.unsavedMark);
    EXPECT_FALSE(saved());
    EXPECT_EQ(pageView.statusText, "");
    // Two letters and a line break counted as two give 4, though the text has three characters.
    EXPECT_EQ(pageView.pageSize, 4);
}

}  // namespace

namespace {

TEST(PageBox, TypedNumberClampedToThePages)
{
    const struct { const char* typed; int page; } cases[] = {
        {"7", 7}, {" 7 ", 7}, {"0", 1}, {"-3", 1}, {"250", 100}, {"99999999999999", 100},
        {"abc", 4}, {"", 4},
    };
    // Where no number can be read, the second argument, the current page 4, is the result. A
    // number outside the range goes to the nearer end, so 0 gives 1 and 250 gives 100, even one
    // too large for an int.
    for (const auto& c : cases)
        EXPECT_EQ(PageSet::pageFromBox(c.typed, 4), c.page) << c.typed;
}

}  // namespace
