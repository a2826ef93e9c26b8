/*
 * Runs insertion commands followed by Undo and checks the page, the caption and the snapshot file
 * tmpundo.tlp. An insertion first saves the page there; Undo then swaps page and file and turns
 * the caption to Redo, so running the same command again is the redo. That makes a single level of
 * undo. The later tests take the file away or keep it from being written, and there the page must
 * stay as it is.
 */
#include "support/CoreFixture.h"
#include "support/SmallFilesystem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UndoTest : public CoreFixture {
protected:
    void undo() { run("undo"); }
    void bold() { run("bold"); }
};

TEST_F(UndoTest, UndoAndRedoSwapTheWrappedText)
{
    buffer.setText("x");
    buffer.setSelLength(1);
    bold();
    ASSERT_EQ(buffer.text(), "<B>x</B>");

    undo();
    EXPECT_EQ(buffer.text(), "x");
    EXPECT_EQ(view.caption("undo"), "Redo");
    EXPECT_EQ(view.enabled("undo"), 1);
    EXPECT_EQ(view.enabled("SSCommand3"), 1);
    // The swap must not leave a second file behind in the work directory.
    EXPECT_FALSE(QFile::exists(path("tmpundo2.tlp")));

    core->runCommand(QStringLiteral("SSCommand3"));
    EXPECT_EQ(buffer.text(), "<B>x</B>");
    EXPECT_EQ(view.caption("undo"), "Undo");
    EXPECT_EQ(readBytes(path("tmpundo.tlp")), "x");
}

TEST_F(UndoTest, OnlyTheLastInsertionIsTakenBack)
{
    bold();
    core->runCommand(QStringLiteral("italic"));
    ASSERT_EQ(buffer.text(), "<B><I></I></B>");

    undo();
    EXPECT_EQ(buffer.text(), "<B></B>");
    // With one snapshot there is no older step to go to: the second undo brings the italic pair
    // back and doesn't reach the empty page.
    undo();
    EXPECT_EQ(buffer.text(), "<B><I></I></B>");
}

TEST_F(UndoTest, TypingAfterAnInsertionGoesWithTheUndoAndComesBackWithRedo)
{
    buffer.setText("a");
    buffer.setSelStart(1);
    bold();
    // Typing takes no snapshot, so the file still holds "a". The undo saves the page with "typed"
    // in it, which is how the next one can restore it.
    buffer.setSelText("typed");
    ASSERT_EQ(buffer.text(), "a<B>typed</B>");

    undo();
    EXPECT_EQ(buffer.text(), "a");
    undo();
    EXPECT_EQ(buffer.text(), "a<B>typed</B>");
}

TEST_F(UndoTest, RepeatBeforeAnyInsertionGivesAnUndoThatChangesNothing)
{
    buffer.setText("same");
    core->runCommand(QStringLiteral("repeattag"));
    // The snapshot equals the page, so the swap shows only in the caption.
    undo();
    EXPECT_EQ(buffer.text(), "same");
    EXPECT_EQ(view.caption("undo"), "Redo");
}

TEST_F(UndoTest, TextComesBackExactly)
{
    // Non-breaking spaces, characters outside the BMP, line breaks and tabs.
    const QString text = QString::fromUtf8("caf\xc3\xa9\xc2\xa0\xf0\x9f\x98\x80\n\tend\n");
    buffer.setText(text);
    buffer.setSelStart(0);
    bold();
    undo();
    EXPECT_EQ(buffer.text(), text);
}

TEST_F(UndoTest, MissingUndoFileLeavesThePageAndStillFlipsTheCaption)
{
    buffer.setText("before");
    bold();
    ASSERT_TRUE(QFile::remove(path("tmpundo.tlp")));

    undo();
    EXPECT_EQ(buffer.text(), "<B></B>before");
    EXPECT_EQ(view.caption("undo"), "Redo");
    // The current text became the snapshot.
    EXPECT_EQ(readBytes(path("tmpundo.tlp")), "<B></B>before");
}

TEST_F(UndoTest, DisableKeepsCaptionAndFile)
{
    bold();
    undo();
    // Only the two commands are turned off; the caption stays Redo because the file still holds
    // the text to redo.
    core->undoFiles().disable();
    EXPECT_EQ(view.enabled("undo"), 0);
    EXPECT_EQ(view.enabled("SSCommand3"), 0);
    EXPECT_EQ(view.caption("undo"), "Redo");
    EXPECT_TRUE(QFile::exists(path("tmpundo.tlp")));
}

TEST_F(UndoTest, UnwritableWorkDirectoryLosesTheSnapshotButOffersUndo)
{
    // This directory is never created, so no snapshot can be written. The second core shares the
    // fixture's buffer and view.
    EditorCore elsewhere(path("missing/"));
    elsewhere.setActiveEditor(&buffer);
    elsewhere.setView(&view);
    buffer.setText("page");
    elsewhere.runCommand(QStringLiteral("bold"));
    EXPECT_EQ(view.enabled("undo"), 1);

    elsewhere.runCommand(QStringLiteral("undo"));
    EXPECT_EQ(buffer.text(), "<B></B>page");
}

TEST(UndoOnAFullDisk, FailedSnapshotNeverBringsBackAnOlderOne)
{
    QTemporaryDir dir;
    SmallFilesystem fs(dir.path() + "/small", "size=64k");
    if (!fs.mounted())
        GTEST_SKIP() << "needs a tmpfs of its own (root)";
    TextBuffer buffer;
    RecordingView view;
    EditorCore core(fs.path() + "/");
    core.setActiveEditor(&buffer);
    core.setView(&view);
    buffer.setText("first");
    core.runCommand(QStringLiteral("bold"));  // a good snapshot of "first"
    ASSERT_TRUE(QFile::exists(fs.file("tmpundo.tlp")));

    fs.fill();
    // Differs from "first" in both length and letters, so an old snapshot coming back would show
    // at once.
    buffer.setText(QString(8192, QLatin1Char('s')));
    core.runCommand(QStringLiteral("italic"));
    const QString italic = QStringLiteral("<I></I>") + QString(8192, QLatin1Char('s'));
    ASSERT_EQ(buffer.text(), italic);

    core.runCommand(QStringLiteral("undo"));
    // Not "first": the page stays as it is.
    EXPECT_EQ(buffer.text(), italic);
}

}  // namespace
