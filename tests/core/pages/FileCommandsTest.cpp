/*
 * Runs the commands that open, save, clear and stamp pages against real files in the fixture's
 * work directory. A test writes its files, sets the file dialog's answer and the replies to
 * questions, runs a command, and then compares the buffer, the status line, the file name box, the
 * recent list and the bytes on disk. Answers must be in place before the command that asks for
 * them. The record of questions grows through a test, so the longer tests clear it just before the
 * call they are about. Failures share one table; the last tests cover the questions asked before a
 * file is overwritten.
 */
#include "support/PagesFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace {

class FileCommandsTest : public PagesFixture {};

// A successful Open leaves the status line empty, puts the file at the top of the recent list and
// writes the settings once.
TEST_F(FileCommandsTest, OpenLoadsTheFileAndMarksThePageSaved)
{
    writeFile("a.html", "<P>hello</P>\n");
    answerFile("a.html");
    pages->open();
    EXPECT_EQ(buffer.text(), "<P>hello</P>\n");
    EXPECT_EQ(pageView.fileName, path("a.html"));
    EXPECT_TRUE(saved());
    EXPECT_FALSE(pageView.unsavedMark);
    EXPECT_EQ(pageView.statusText, "");
    EXPECT_EQ(recent[0], path("a.html"));
    EXPECT_EQ(settingsWrites, 1);
}

// The warning belongs to one opening: the next file clears it, and opening the first file again
// brings it back, whichever command does so.
TEST_F(FileCommandsTest, OpenSaysOnceThatTheFileHoldsInvalidBytes)
{
    // 82 begins a two-byte character in Shift_JIS and a space cannot be its second byte, so 82
    // stands alone as invalid.
    writeFile("a.html", "<meta charset=\"shift_jis\"><p>\x82 </p>\n");
    writeFile("b.html", "<p>fine</p>\n");
    answerFile("a.html");
    pages->open();
    EXPECT_EQ(pageView.statusText, "The file holds bytes that are not valid Shift_JIS.");
    answerFile("b.html");
    pages->open();
    EXPECT_EQ(pageView.statusText, "");
    // Recent entries count from 1. b.html was opened last and is entry 1, which makes a.html entry
    // 2.
    pages->openRecent(2);
    EXPECT_EQ(buffer.text().left(8), "<meta ch");
    EXPECT_EQ(pageView.statusText, "The file holds bytes that are not valid Shift_JIS.");

    // From the command line or a drop, alone and among others.
    pages->openFiles({path("a.html")});
    EXPECT_EQ(pageView.statusText, "The file holds bytes that are not valid Shift_JIS.");
    // With several files the message starts with the name of the file it is about. b.html is valid
    // and adds nothing.
    pages->openFiles({path("b.html"), path("a.html")});
    EXPECT_EQ(pageView.statusText, "a.html: The file holds bytes that are not valid Shift_JIS.");
}

// Each failure leaves the page as it was, with its own message.
struct Failure {
    // Printed by the operator below. The suite is set up without a name function, so test names
    // carry only the row's index and this text tells which row failed.
    const char* name;
    const char* command;      // open, recent, save, saveas
    // Relative to the work directory; "" leaves the box empty.
    const char* fileBox;      // the name in the file name box
    const char* answer;       // the file dialog's answer; nullptr for Cancel
    // Also what the page must hold afterwards. "" types nothing, so the page is still untouched
    // when the command runs.
    const char* page;         // the page text before the command
    const char* status;
    const char* reason;  // said beside the status
    // Save As keeps the new name even when the write fails: old.html turns into nodir/b.html. A
    // cancelled dialog leaves the box alone.
    const char* fileBoxAfter;
};

std::ostream& operator<<(std::ostream& os, const Failure& f) { return os << f.name; }

// A reason is the file's name followed by the system's error text. Where no file was named there
// is none to put in front, as in the Save whose dialog is cancelled. Save on an empty page is no
// error but does nothing: no message and no file, although the box has a name.
const Failure kFailures[] = {
    {"open cancelled", "open", "", nullptr, "text", "Did not open file", "", ""},
    {"open of a missing file", "open", "", "missing.html", "text", "Did not open file",
     "missing.html: No such file or directory", ""},
    {"open of a directory", "open", "", "folder", "text", "Did not open file",
     "folder: Is a directory", ""},
    {"recent file gone", "recent", "", nullptr, "text", "Error opening file",
     "gone.html: No such file or directory", ""},
    {"save write failed", "save", "nodir/a.html", nullptr, "text", "Error occured in save.",
     "a.html: No such file or directory", "nodir/a.html"},
    {"save as cancelled", "saveas", "old.html", nullptr, "text", "Error saving file.", "",
     "old.html"},
    {"save as write failed", "saveas", "old.html", "nodir/b.html", "text",
     "Error saving file.", "b.html: No such file or directory", "nodir/b.html"},
    {"save with no name and the dialog cancelled", "save", "", nullptr, "text",
     "Error occured in save.", "No such file or directory", ""},
    {"save of an empty page", "save", "named.html", nullptr, "", "", "", "named.html"},
};

// The fixture comes through FileCommandsTest, so only the parameter interface is added.
class FileFailures : public FileCommandsTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FileFailures, ReportAndLoseNothing)
{
    const Failure& f = GetParam();
    // Needed by the row that opens a directory. It does not upset the last check, which lists
    // plain files only.
    ASSERT_TRUE(QDir(workDir()).mkdir("folder"));
    if (*f.page)
        type(f.page);
    // Rows that type text start unsaved and the empty one does not, so the state is compared with
    // itself and not with a fixed value.
    const bool savedBefore = saved();
    // An empty name is passed as an empty string and not joined to the work directory.
    pageView.typeFileName(*f.fileBox ? path(f.fileBox) : QString());
    // Entry 1 of the list, naming a file that is never created. It is set directly, so the count
    // of settings writes stays at 0 unless the command itself writes.
    recent[0] = path("gone.html");
    if (f.answer)
        answerFile(f.answer);
    // The typed text makes the page unsaved. Without a yes, Open would stop at that question and
    // never reach the failure the row is about.
    prompts.confirmAnswers = {true};  // "Page not saved": go on
    // As a QString, == compares the letters; on two const char pointers it would compare
    // addresses.
    const QString command = f.command;
    if (command == "open")
        pages->open();
    else if (command == "recent")
        pages->openRecent(1);
    else if (command == "save")
        pages->save();
    else
        pages->saveAs();

    EXPECT_EQ(pageView.statusText, f.status);
    EXPECT_EQ(pageView.statusReason, f.reason);
    EXPECT_EQ(buffer.text(), f.page);
    EXPECT_EQ(saved(), savedBefore);
    EXPECT_EQ(pageView.fileName, *f.fileBoxAfter ? path(f.fileBoxAfter) : QString());
    EXPECT_EQ(recent[0], path("gone.html"));  // the entry is kept
    EXPECT_EQ(settingsWrites, 0);
    // Nothing was written anywhere.
    EXPECT_EQ(QDir(workDir()).entryList(QDir::Files), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Table, FileFailures, ::testing::ValuesIn(kFailures));

// A refusal must stop Open before the page is replaced. The second Open relies on the file answer
// given before the first, and this time goes through.
TEST_F(FileCommandsTest, OpenOnAnUnsavedPageAsksFirst)
{
    type("mine");
    writeFile("a.html", "theirs");
    prompts.confirmAnswers = {false};
    answerFile("a.html");
    pages->open();
    EXPECT_EQ(prompts.asked, QStringList({"Page not saved: The current page has not been saved. "
                                          "Are you sure you want to continue?"}));
    EXPECT_EQ(buffer.text(), "mine");

    prompts.confirmAnswers = {true};
    pages->open();
    EXPECT_EQ(buffer.text(), "theirs");
}

// Save takes its target from the file name box, so no dialog is needed. The next keystroke marks
// the page unsaved again and clears the message.
TEST_F(FileCommandsTest, SaveWritesTheNamedFileAndAKeystrokeUndoesTheMark)
{
    type("<P>x</P>");
    pageView.typeFileName(path("typed.html"));
    pages->save();
    EXPECT_EQ(readBytes(path("typed.html")), "<P>x</P>");
    EXPECT_EQ(pageView.statusText, "Save complete.");
    EXPECT_FALSE(pageView.unsavedMark);
    EXPECT_TRUE(saved());
    EXPECT_EQ(recent[0], path("typed.html"));

    type("!");
    EXPECT_TRUE(pageView.unsavedMark);
    EXPECT_EQ(pageView.statusText, "");
}

// With the box empty, Save asks for a name once, writes there and puts the chosen name in the box.
TEST_F(FileCommandsTest, SaveWithoutANameAsksForOne)
{
    type("body");
    answerFile("new.html");
    pages->save();
    EXPECT_EQ(prompts.asked, QStringList({"save dialog"}));
    EXPECT_EQ(pageView.fileName, path("new.html"));
    EXPECT_EQ(readBytes(path("new.html")), "body");
    EXPECT_EQ(pageView.statusText, "Save complete.");
    EXPECT_TRUE(saved());
}

// Unlike plain Save, which writes nothing for an empty page, Save As creates the file with no
// bytes in it.
TEST_F(FileCommandsTest, SaveAsWritesAnEmptyPageToo)
{
    answerFile("empty.html");
    pages->saveAs();
    EXPECT_TRUE(QFile::exists(path("empty.html")));
    EXPECT_EQ(readBytes(path("empty.html")), "");
    EXPECT_EQ(pageView.statusText, "Save complete.");
}

TEST_F(FileCommandsTest, RecentEntryOpensAndMovesToTheTop)
{
    // Each file holds its own name, so the buffer's text tells which one was opened.
    for (const char* name : {"1.html", "2.html", "3.html", "4.html"})
        writeFile(name, name);
    // Four of the six places are filled. Opening entry 4 moves it to the top and the other three
    // slide down in their old order; the empty places stay at the end.
    recent = {path("1.html"), path("2.html"), path("3.html"), path("4.html"), "", ""};
    pages->openRecent(4);
    EXPECT_EQ(buffer.text(), "4.html");
    EXPECT_EQ(pageView.fileName, path("4.html"));
    EXPECT_TRUE(saved());
    EXPECT_EQ(recent, (RecentList{path("4.html"), path("1.html"), path("2.html"),
                                  path("3.html"), "", ""}));
    EXPECT_EQ(settingsWrites, 1);

    // Entry 1 again: the list and the settings file stay as they are.
    pages->openRecent(1);
    EXPECT_EQ(recent[0], path("4.html"));
    EXPECT_EQ(settingsWrites, 1);
}

// The encoding and line ending belong to the page, so they have to survive leaving it and coming
// back. Were they lost, E9 would be saved as UTF-8 or CR LF as LF.
TEST_F(FileCommandsTest, RoundTripThroughOpenSwitchAndSave)
{
    // Windows-1252 with CR LF and no final line break: kept through a page switch.
    const QByteArray bytes("caf\xe9 \x80\r\nline two", 16);
    writeFile("old.txt", bytes);
    answerFile("old.txt");
    pages->open();
    pages->switchPage(2);
    pages->switchPage(1);
    pages->save();
    EXPECT_EQ(pageView.statusText, "Save complete.");
    EXPECT_EQ(readBytes(path("old.txt")), bytes);

    // An edit keeps the encoding and the line ending.
    buffer.setSelStart(buffer.length());
    // The break is typed as LF and must reach the file as CR LF, like the one already there.
    type("\nthree");
    pages->save();
    EXPECT_EQ(readBytes(path("old.txt")), bytes + "\r\nthree");
}

TEST_F(FileCommandsTest, TemplateStampsDateAndTimeOnce)
{
    // A fixed clock makes the stamps predictable. 5 March 1997 comes out month first, as
    // 03-05-1997.
    core->setClock([] { return QDateTime(QDate(1997, 3, 5), QTime(14, 7, 9)); });
    const struct {
        const char* name;
        const char* templ;
        const char* page;
        // Stamping changes the text, so a page with a marker starts unsaved. A template without
        // markers, or with only part of one such as &DAT, is loaded as it is and counts as saved.
        bool unsaved;
    } cases[] = {
        {"lower-case markers", "&date &time", "03-05-1997 14:07:09", true},
        {"letters after a marker stay", "&DATEx&TIMEy", "03-05-1997x14:07:09y", true},
        {"marker in the last five characters", "&time&time&DATE",
         "14:07:0914:07:0903-05-1997", true},
        {"four characters of a marker at the end", "end &DAT", "end &DAT", false},
        {"no marker", "<Html>\n</Html>\n", "<Html>\n</Html>\n", false},
        {"empty template", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites the template of the one before it.
        writeFile("tglm.std", c.templ);
        // Puts a name in the box, so that finding it empty afterwards shows the command cleared
        // it.
        pageView.typeFileName("was.html");
        // The row before may have left the page unsaved. Marking it saved avoids the question
        // about losing it, and an unsaved mark afterwards can then come only from this row's
        // stamps.
        pages->pages().setSaved(1, true);
        pages->standardTemplate();
        EXPECT_EQ(buffer.text(), c.page);
        EXPECT_EQ(buffer.selStart(), 0);
        EXPECT_EQ(pageView.fileName, "");
        EXPECT_EQ(!saved(), c.unsaved);
        EXPECT_EQ(pageView.unsavedMark, c.unsaved);
    }
}

// No tglm.std exists at first, so loading it fails once the question is answered with yes, and the
// typed page stays.
TEST_F(FileCommandsTest, TemplateErrors)
{
    type("page");
    prompts.confirmAnswers = {true};
    pages->standardTemplate();
    EXPECT_EQ(pageView.statusText, "Error : tglm.std not found");
    EXPECT_EQ(pageView.statusReason, "tglm.std: No such file or directory");
    EXPECT_EQ(buffer.text(), "page");

    // The template cannot be written where a directory stands in its place.
    ASSERT_TRUE(QDir(workDir()).mkdir("tglm.std"));
    // A failed template save leaves the page unsaved, so the person is still warned before losing
    // it.
    pages->saveAsTemplate();
    EXPECT_EQ(pageView.statusText, "Error in save");
    EXPECT_EQ(pageView.statusReason, "tglm.std: not a plain file of yours");
    EXPECT_FALSE(saved());
}

TEST_F(FileCommandsTest, SaveAsTemplateMarksThePageSavedAndKeepsItsName)
{
    // The marker is written as typed. Stamping happens when the template is loaded, not when it is
    // saved.
    type("<Html>&DATE</Html>");
    pageView.typeFileName(path("page.html"));
    pages->saveAsTemplate();
    EXPECT_EQ(pageView.statusText, "Page saved as Template.");
    EXPECT_EQ(readBytes(path("tglm.std")), "<Html>&DATE</Html>");
    EXPECT_TRUE(saved());
    EXPECT_FALSE(pageView.unsavedMark);
    // The template does not become the page's file: the box keeps its name and the recent list
    // gets no entry.
    EXPECT_EQ(pageView.fileName, path("page.html"));
    EXPECT_EQ(recent[0], "");
}

}  // namespace

namespace {

// Undoing across a load would put the old document's text into a page that now stands for another
// file.
TEST_F(FileCommandsTest, WhatLoadsAnotherDocumentTakesUndoAway)
{
    writeFile("a.html", "document");
    writeFile("tglm.std", "template");
    // Set by hand, so the recent file row does not depend on the Open row having run first.
    recent[0] = path("a.html");
    const struct {
        const char* name;
        // Takes the commands as an argument; a lambda captures the test only where it has to set
        // the dialog's answer.
        std::function<void(PageCommands&)> command;
    } cases[] = {
        {"Open", [this](PageCommands& p) { answerFile("a.html"); p.open(); }},
        {"a recent file", [](PageCommands& p) { p.openRecent(1); }},
        {"Standard Template", [](PageCommands& p) { p.standardTemplate(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buffer.setText("before");
        run("bold");
        // Undo must be available before the command, or finding it disabled afterwards would prove
        // nothing.
        ASSERT_EQ(view.enabled("undo"), 1);
        // The text set and the command run before may leave the page unsaved, so the question
        // about it gets a yes.
        prompts.confirmAnswers = {true};
        c.command(*pages);
        EXPECT_EQ(view.enabled("undo"), 0);
        EXPECT_EQ(view.enabled("SSCommand3"), 0);
    }

    // Clear Page empties the same document: its snapshot may bring the text back.
    buffer.setText("mine");
    run("bold");
    prompts.confirmAnswers = {true};
    pages->clearPage();
    EXPECT_EQ(view.enabled("undo"), 1);
    run("undo");
    EXPECT_EQ(buffer.text(), "mine");
}

// Title and text as prompts.asked records them, joined by a colon. The tests match the whole
// string, so a change of wording has to be made here too.
const char* const kChangedQuestion =
    "File changed: The file has been changed by another program. Overwrite it?";

// Goes through three states: the page's own save, which asks nothing; a foreign change, refused
// and then overwritten; and a further save, which is quiet because the file is the page's own
// again.
TEST_F(FileCommandsTest, SaveAsksBeforeOverwritingAFileChangedByAnotherProgram)
{
    writeFile("a.html", "mine");
    answerFile("a.html");
    pages->open();
    type("edit, ");
    pages->save();  // the page's own save: nothing to ask
    EXPECT_EQ(readBytes(path("a.html")), "edit, mine");
    type("more, ");
    // Fourteen bytes where the page's save left ten, so the file differs in size as well.
    writeFile("a.html", "theirs, longer");

    prompts.asked.clear();
    prompts.confirmAnswers = {false};
    pages->save();
    EXPECT_EQ(prompts.asked, QStringList({kChangedQuestion}));
    EXPECT_EQ(readBytes(path("a.html")), "theirs, longer");
    EXPECT_FALSE(saved());
    EXPECT_NE(pageView.statusText, "Save complete.");

    prompts.confirmAnswers = {true};
    pages->save();
    // Both insertions went in at the caret, which started before "mine" and moved on with the
    // typing. Nothing of the other program's text is merged in.
    EXPECT_EQ(readBytes(path("a.html")), "edit, more, mine");
    EXPECT_EQ(pageView.statusText, "Save complete.");
    EXPECT_TRUE(saved());
    prompts.asked.clear();
    pages->save();
    EXPECT_TRUE(prompts.asked.isEmpty());
}

TEST_F(FileCommandsTest, WhatCountsAsChangedByAnotherProgram)
{
    const struct {
        const char* name;
        // Run between opening the file and saving it.
        std::function<void()> change;
        // Whether Save asks. The question is answered with no, so this also decides whether the
        // page ends up saved.
        bool asks;
    } cases[] = {
        {"nothing", [] {}, false},
        {"the same size written a second later",
         [this] {
             QFile f(path("a.html"));
             // Read before the write, so that the new time is counted from the one the page saw
             // when it opened the file.
             const QDateTime was = QFileInfo(f).lastModified();
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Replaces the four bytes of "text" in place, so the size stays 4 and only the time
             // can show the change.
             f.write("TEXT");
             // Set a full second ahead, because the test may run within the resolution of the file
             // system's clock.
             ASSERT_TRUE(f.setFileTime(was.addSecs(1), QFileDevice::FileModificationTime));
         },
         true},
        {"a new file renamed into its place, same size and time",
         [this] {
             const QDateTime was = QFileInfo(path("a.html")).lastModified();
             writeFile("new.html", "TEXT");
             QFile f(path("new.html"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The new file gets the old one's time and has its size, so neither can give the
             // change away.
             ASSERT_TRUE(f.setFileTime(was, QFileDevice::FileModificationTime));
             f.close();
             // The system's rename replaces an existing file in one step, whereas QFile::rename
             // refuses when the target exists.
             ASSERT_TRUE(::rename(QFile::encodeName(path("new.html")).constData(),
                                  QFile::encodeName(path("a.html")).constData()) == 0);
         },
         true},
        {"removed", [this] { ASSERT_TRUE(QFile::remove(path("a.html"))); }, false},
        {"another name typed into the box",
         [this] {
             // b.html exists, but it is not the file this page was read from, so a change to that
             // file is not the question here.
             writeFile("b.html", "b");
             pageView.typeFileName(path("b.html"));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("a.html", "text");
        answerFile("a.html");
        // A row where Save was refused leaves its page unsaved, and the next row's Open asks about
        // that.
        prompts.confirmAnswers = {true};
        pages->open();
        // Makes the page unsaved, so that finding it saved at the end shows the write took place.
        type("x");
        c.change();
        prompts.asked.clear();
        prompts.confirmAnswers = {false};
        pages->save();
        EXPECT_EQ(prompts.asked.contains(kChangedQuestion), c.asks);
        EXPECT_EQ(saved(), !c.asks);
    }
}

}  // namespace

namespace {

// Names the file without its directory.
const char* const kReplaceQuestion = "Save: Replace a.html with this page?";

// After Clear Page the box still names the old file, so a Save would put new text over a document
// the person may not have meant to replace. The question goes away once the page has been opened
// from that file or saved to it again, or when there is no file left to replace.
TEST_F(FileCommandsTest, TheFirstSaveOfAClearedPageOntoItsFileAsksAndCancelWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> between;  // after Clear Page, before Save
        // Replies for the final Save alone. Rows that expect no question give none.
        QList<bool> answers;
        bool asked;
        QByteArray after;  // a.html once Save is done
    };
    const Case cases[] = {
        {"cancelled", nullptr, {false}, true, "old"},
        {"let go", nullptr, {true}, true, "new"},
        {"opened again since", [this] {
             // Reading the file again ties the page to it, so emptying the text by hand afterwards
             // is an ordinary edit.
             answerFile("a.html");
             pages->open();
             buffer.setText(QString());
         }, {}, false, "new"},
        {"saved since", [this] {
             type("between");
             // This earlier Save is the one that asks and is allowed. The row then shows that the
             // final one does not ask again.
             prompts.confirmAnswers = {true};
             pages->save();
             prompts.asked.clear();
         }, {}, false, "new"},
        {"saved as", [this] {
             answerFile("a.html");
             pages->saveAs();
             prompts.asked.clear();
         }, {}, false, "new"},
        {"file gone", [this] { QFile::remove(path("a.html")); }, {}, false, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("a.html", "old");
        answerFile("a.html");
        pages->open();
        pages->clearPage();
        ASSERT_EQ(pageView.fileName, path("a.html"));  // Clear Page keeps the name
        // A row with nullptr holds an empty function, and calling that would throw.
        if (c.between)
            c.between();
        // Some rows leave text behind. Emptied first, the page holds exactly "new" when it is
        // saved.
        buffer.setText(QString());
        type("new");
        prompts.asked.clear();
        prompts.defaults.clear();
        prompts.confirmAnswers = c.answers;
        pages->save();
        EXPECT_EQ(prompts.asked.contains(kReplaceQuestion), c.asked);
        if (c.asked) {
            // Cancel is the default, so pressing Enter without reading does not replace the file.
            // value(0) gives a plain default instead of failing if nothing was recorded.
            EXPECT_EQ(prompts.defaults.value(0), Prompts::Default::Cancel);
        }
        EXPECT_EQ(readBytes(path("a.html")), c.after);
        EXPECT_EQ(saved(), c.after == "new");
        // Asked once: the next Save of the same page asks nothing.
        if (c.after == "new") {
            type("!");
            prompts.asked.clear();
            pages->save();
            EXPECT_TRUE(prompts.asked.isEmpty());
        }
        // The cancelled row ends with an unsaved page. Clearing every page, with a yes ready for
        // the question, keeps it from reaching the next row's Open.
        prompts.confirmAnswers = {true};
        pages->clearAllPages();
    }
}

}  // namespace
