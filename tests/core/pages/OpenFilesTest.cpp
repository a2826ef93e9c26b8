#include "support/PagesFixture.h"

#include <gtest/gtest.h>

namespace {

// Files from outside the program (its command line, a drop on the window).
class OpenFilesTest : public PagesFixture {
protected:
    // What a page holds: its text (from the screen or its scratch file),
    // file name and saved flag.
    QString page(int number)
    {
        const bool shown = number == pages->currentPage();
        QString text = buffer.text();
        if (!shown) {
            EXPECT_TRUE(pages->pages().load(number, text).ok()) << "page " << number;
        }
        const QString name = shown ? pageView.fileName : pages->pages().fileName(number);
        return text + "|" + QFileInfo(name).fileName() + "|" +
               (pages->pages().saved(number) ? "saved" : "unsaved");
    }
    // Puts text on `number` and comes back to the page shown before.
    void typeOn(int number, const QString& text)
    {
        const int back = pages->currentPage();
        pages->switchPage(number);
        type(text);
        pages->switchPage(back);
    }
};

TEST_F(OpenFilesTest, FillPagesInOrderEachAsOpenOpensIt)
{
    const QByteArray crlf1252("caf\xe9\r\nzwei", 10);
    writeFile("a.html", "<P>a</P>");
    writeFile("b.txt", crlf1252);
    writeFile("c.html", "\xEF\xBB\xBF" "c");
    EXPECT_TRUE(pages->openFiles({path("a.html"), path("b.txt"), path("c.html")}));

    EXPECT_EQ(page(1), "<P>a</P>|a.html|saved");
    EXPECT_EQ(page(2), "caf\u00e9\nzwei|b.txt|saved");
    EXPECT_EQ(page(3), "c|c.html|saved");
    EXPECT_EQ(page(4), "||saved");
    // The first one's page is shown, as after Open, with no message.
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(pageView.pageNumber, 1);
    EXPECT_EQ(pageView.statusText, "");
    EXPECT_FALSE(pageView.unsavedMark);
    // Each went to the top of the recent list; the settings were written once.
    EXPECT_EQ(recent[0], path("c.html"));
    EXPECT_EQ(recent[1], path("b.txt"));
    EXPECT_EQ(recent[2], path("a.html"));
    EXPECT_EQ(settingsWrites, 1);

    // Each page keeps its file's encoding and line ending.
    pages->switchPage(2);
    pages->save();
    EXPECT_EQ(readBytes(path("b.txt")), crlf1252);
}

TEST_F(OpenFilesTest, WhatCannotBeReadLeavesItsPageEmptyAndIsNamed)
{
    writeFile("a.html", "a");
    writeFile("d.html", "d");
    ASSERT_TRUE(QDir(workDir()).mkdir("folder"));
    pages->openFiles({path("a.html"), path("missing.html"), path("folder"), path("d.html")});
    EXPECT_EQ(page(1), "a|a.html|saved");
    EXPECT_EQ(page(2), "||saved");
    EXPECT_EQ(page(3), "||saved");
    EXPECT_EQ(page(4), "d|d.html|saved");
    EXPECT_EQ(pageView.statusText, "Did not open file: missing.html, folder.");
    EXPECT_EQ(pageView.statusReason,
              "missing.html: No such file or directory; folder: Is a directory");
    EXPECT_EQ(recent[0], path("d.html"));
    EXPECT_EQ(recent[2], "");
}

TEST_F(OpenFilesTest, TheReasonNamesTheFirstThreeFilesAndCountsTheRest)
{
    pages->openFiles({path("m1.html"), path("m2.html"), path("m3.html"), path("m4.html"),
                      path("m5.html")});
    EXPECT_EQ(pageView.statusText, "Did not open file: m1.html, m2.html, m3.html, m4.html, m5.html.");
    EXPECT_EQ(pageView.statusReason,
              "m1.html: No such file or directory; m2.html: No such file or directory; "
              "m3.html: No such file or directory; 2 more");
}

TEST_F(OpenFilesTest, OneFileThatCannotBeReadSaysWhatOpenSays)
{
    type("kept");
    prompts.confirmAnswers = {true};
    pages->openFiles({path("missing.html")});
    // Open's failure: the page keeps its text, name and flags.
    EXPECT_EQ(pageView.statusText, "Did not open file");
    EXPECT_EQ(pageView.statusReason, "missing.html: No such file or directory");
    EXPECT_EQ(buffer.text(), "kept");
    EXPECT_FALSE(saved());
}

TEST_F(OpenFilesTest, FurtherFilesGoToTheNextFreePagesRoundToPageOne)
{
    // Page 97 holds text, 98 only a name, 100 is unsaved and empty: none is free.
    typeOn(97, "mine");
    pages->switchPage(98);
    pageView.typeFileName(path("named.html"));
    pages->switchPage(100);
    type("x");
    buffer.setText("");
    pages->switchPage(96);
    for (const char* n : {"1", "2", "3", "4"})
        writeFile(QString(n) + ".html", n);
    pages->openFiles({path("1.html"), path("2.html"), path("3.html"), path("4.html")});
    EXPECT_EQ(page(96), "1|1.html|saved");
    EXPECT_EQ(page(97), "mine||unsaved");
    EXPECT_EQ(page(98), "|named.html|saved");
    EXPECT_EQ(page(99), "2|2.html|saved");
    EXPECT_EQ(page(100), "||unsaved");
    EXPECT_EQ(page(1), "3|3.html|saved");
    EXPECT_EQ(page(2), "4|4.html|saved");
    EXPECT_EQ(pages->currentPage(), 96);
}

TEST_F(OpenFilesTest, FilesBeyondTheFreePagesAreLeftOutAndCounted)
{
    QStringList names;
    for (int i = 1; i <= 103; ++i) {
        writeFile(QStringLiteral("f%1.html").arg(i), QByteArray::number(i));
        names.append(path(QStringLiteral("f%1.html").arg(i)));
    }
    names.insert(1, path("missing.html"));
    pages->openFiles(names);
    EXPECT_EQ(page(1), "1|f1.html|saved");
    EXPECT_EQ(page(2), "||saved");
    EXPECT_EQ(page(3), "2|f2.html|saved");
    EXPECT_EQ(page(100), "99|f99.html|saved");
    EXPECT_EQ(pageView.statusText,
              "Did not open file: missing.html. 4 files left out: all 100 pages are in use.");
    EXPECT_EQ(settingsWrites, 1);

    // Page 2 stayed free; with page 50 emptied too, two more files find a
    // page after the one on screen, and the last is left out.
    pages->switchPage(50);
    buffer.setText("");
    pageView.typeFileName(QString());
    pages->pages().setSaved(50, true);
    pages->switchPage(1);
    pages->openFiles({path("f100.html"), path("f101.html"), path("f102.html"), path("f103.html")});
    EXPECT_EQ(page(1), "100|f100.html|saved");
    EXPECT_EQ(page(2), "101|f101.html|saved");
    EXPECT_EQ(page(50), "102|f102.html|saved");
    EXPECT_EQ(pageView.statusText, "1 file left out: all 100 pages are in use.");
}

TEST_F(OpenFilesTest, AnUnsavedPageAsksOnceAndCancelOpensNothing)
{
    writeFile("a.html", "a");
    writeFile("b.html", "b");
    type("mine");
    prompts.confirmAnswers = {false};
    EXPECT_FALSE(pages->openFiles({path("a.html"), path("b.html")}));
    EXPECT_EQ(prompts.asked, QStringList({"Page not saved: The current page has not been saved. "
                                          "Are you sure you want to continue?"}));
    EXPECT_EQ(page(1), "mine||unsaved");
    EXPECT_EQ(page(2), "||saved");
    EXPECT_EQ(recent[0], "");

    prompts.confirmAnswers = {true};
    EXPECT_TRUE(pages->openFiles({path("a.html"), path("b.html")}));
    EXPECT_EQ(page(1), "a|a.html|saved");
    EXPECT_EQ(page(2), "b|b.html|saved");
    EXPECT_EQ(prompts.asked.size(), 2);
}

}  // namespace
