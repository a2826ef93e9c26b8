/*
 * Checks that unsaved pages survive an editor that was killed. keepForRecovery writes the page
 * texts and an index of the unsaved pages; at the next start WorkDirectory claims the directory by
 * its lock, then LeftPages puts aside what it finds there, and restore or offer brings it back
 * into the new PageCommands. That order matters, since the new editor uses the same scratch file
 * names. The tests play the kill with restart or a stale lock, and also cover broken indexes,
 * several editors at once and a full filesystem.
 */
#include "core/io/FileNotices.h"
#include "core/pages/LeftPages.h"
#include "core/pages/WorkDirectory.h"
#include "support/CaseName.h"
#include "support/PagesFixture.h"
#include "support/SmallFilesystem.h"

#include <QLockFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A lock file whose process is gone, as a kill leaves it.
void leaveStaleLock(const QString& path)
{
    // QLockFile notes the process that holds the lock, so it takes a real process that has ended
    // to make the lock stale.
    const pid_t child = ::fork();
    if (child == 0) {
        // Never deleted, because the destructor would unlock and remove the file. _exit also skips
        // the cleanup inherited from the test program.
        auto* lock = new QLockFile(path);
        ::_exit(lock->tryLock(0) ? 0 : 1);
    }
    // Waiting also reaps the child. Until then its process number would still exist and the lock
    // could pass for a live one.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

QStringList scratchFilesIn(const QString& dir)
{
    return QDir(dir).entryList({"tmptg*.tlp", "tmpindex.tlp"}, QDir::Files);
}

class RecoveryTest : public PagesFixture {
protected:
    // The editor as it stands is killed: nothing of it runs any more, its
    // files stay. A new one starts on a fresh page set.
    void restart()
    {
        // The change handler calls through pages, so it has to go before setText, which would
        // otherwise call it on a null pointer.
        pages.reset();
        buffer.onChange = nullptr;
        buffer.setText(QString());
        pageView = RecordingPageView();
        pages = std::make_unique<PageCommands>(*core, pageView, prompts, recent, workDir(),
                                               workDir());
        // Both hooks are set again: the buffer's was cleared above, and the view's was lost when a
        // new view was assigned.
        buffer.onChange = [this] { pages->markPageChanged(); };
        pageView.typed = [this](const QString& name) { pages->fileNameTyped(name); };
    }
    // Three pages: 1 unsaved and named, 2 opened and saved, 3 unsaved, shown.
    void fillThreePages()
    {
        type("page one");
        pageView.typeFileName("/docs/one.html");
        pages->switchPage(2);
        writeFile("two.html", "page two");
        answerFile("two.html");
        // Opened rather than typed, so page 2 is saved and its text is in two.html; recovery has
        // nothing to bring back for it.
        pages->open();
        pages->switchPage(3);
        type("page three");
        buffer.setSelStart(4);
        // Writes the page on screen too, which no switch has put into a scratch file yet.
        ASSERT_TRUE(pages->keepForRecovery());
    }
    // Really switches to page n and stays there, so checks of the caret or the file name after a
    // call are about that page.
    QString page(int n)
    {
        pages->switchPage(n);
        return buffer.text();
    }
};

TEST_F(RecoveryTest, UnsavedPagesOfAKilledEditorComeBackOnTheirPagesWithTheirNames)
{
    fillThreePages();
    restart();
    WorkDirectory work(workDir());
    ASSERT_TRUE(work.shared());
    LeftPages left(workDir(), work);
    // Pages 1 and 3; page 2 was saved.
    EXPECT_EQ(left.pageCount(), 2);
    // Put aside before this editor writes anything of its own.
    EXPECT_TRUE(scratchFilesIn(workDir()).isEmpty());

    int show = 0;
    // The result lists the pages filled, while show receives the page the killed editor had on
    // screen. restore does not go there itself: page 1 is still shown.
    EXPECT_EQ(left.restore(*pages, show), QList<int>({1, 3}));
    EXPECT_EQ(show, 3);
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(QDir(workDir()).entryList({".tagloom-*"}, QDir::Dirs | QDir::Hidden).isEmpty());

    EXPECT_EQ(buffer.text(), "page one");  // page 1 is shown
    EXPECT_EQ(pageView.fileName, "/docs/one.html");
    EXPECT_TRUE(pageView.unsavedMark);
    EXPECT_EQ(page(2), "");  // saved pages are in their files
    EXPECT_EQ(page(3), "page three");
    EXPECT_EQ(buffer.selStart(), 4);
    EXPECT_EQ(pageView.fileName, "");
    EXPECT_FALSE(pages->pages().saved(3));
}

// A page in Shift_JIS with a byte that is none of its characters comes back
// with its encoding and that byte, and saves as the file was with the typing.
TEST_F(RecoveryTest, APageComesBackInItsEncodingWithItsInvalidBytes)
{
    // 93 FA is one character, but 82 begins a two-byte one that the space after it cannot
    // complete. Decoding and encoding again must still give back that byte.
    const QByteArray bytes("<meta charset=\"shift_jis\">\r\n<p>\x93\xFA\x82 </p>\r\n");
    writeFile("page.html", bytes);
    answerFile("page.html");
    pages->open();
    // With the caret at the very end, the typed character comes after all the old bytes, so the
    // file must be the old bytes plus the two that stand for it in Shift_JIS.
    buffer.setSelStart(buffer.length());
    type(QStringLiteral("\u672C"));
    ASSERT_TRUE(pages->keepForRecovery());
    restart();
    WorkDirectory work(workDir());
    ASSERT_TRUE(work.shared());
    LeftPages left(workDir(), work);
    int show = 0;
    ASSERT_EQ(left.restore(*pages, show), QList<int>({1}));
    pages->save();
    EXPECT_EQ(readBytes(path("page.html")), bytes + "\x96\x7B");
}

TEST_F(RecoveryTest, CancelledOrEndedNormallyNothingIsOfferedAgain)
{
    fillThreePages();
    restart();
    {
        // The block ends this WorkDirectory and its hold on the directory before the second start
        // below claims it.
        WorkDirectory work(workDir());
        LeftPages left(workDir(), work);
        ASSERT_FALSE(left.empty());
        left.discard();
    }
    EXPECT_TRUE(QDir(workDir()).entryList({".tagloom-*"}, QDir::Dirs | QDir::Hidden).isEmpty());

    // A normal end removes what it kept.
    fillThreePages();
    // Called before restart, which destroys the page commands without removing anything, as a kill
    // would.
    pages->removeKeptPages();
    restart();
    WorkDirectory work(workDir());
    LeftPages left(workDir(), work);
    EXPECT_TRUE(left.empty());
}

TEST_F(RecoveryTest, AnEditorEndedWhileItAsksLeavesThePagesForTheNextStart)
{
    fillThreePages();
    restart();
    {
        WorkDirectory work(workDir());
        LeftPages left(workDir(), work);
        prompts.asked.clear();
        prompts.confirmAnswers = {true};
        // The last argument tells offer whether the editor is being ended. Here it is, so even a
        // yes restores nothing and the pages stay on disk for the next start.
        EXPECT_EQ(left.offer(prompts, *pages, pageView, [] { return true; }), 0);
        EXPECT_EQ(prompts.asked,
                  QStringList({"Recover pages: Recover the unsaved pages of the last session?"}));
        EXPECT_EQ(buffer.text(), "");
    }
    WorkDirectory work(workDir());
    LeftPages left(workDir(), work);
    prompts.confirmAnswers = {true};
    // The 3 is not a count, as only two pages came back; it matches the page last on screen, which
    // restore gives in show. The buffer still holds page 1 afterwards.
    EXPECT_EQ(left.offer(prompts, *pages, pageView, [] { return false; }), 3);
    EXPECT_EQ(pageView.statusText, "Pages recovered: 1, 3");
    EXPECT_EQ(buffer.text(), "page one");
}

// Scratch files beside no index that can be read: an editor killed before
// its first index, a lock taken away, an index cut short or written over.
struct IndexCase {
    const char* name;
    bool staleLock;
    // An empty string is a case of its own: the index file exists but has no content, and is kept
    // aside like any other bad one.
    const char* index;  // nullptr: none
};

// GoogleTest uses this to print the parameter when a case fails.
std::ostream& operator<<(std::ostream& os, const IndexCase& c)
{
    return os << c.name;
}

// One bad entry discredits the whole index. With pages 2 and 500, for example, the entry for page
// 2 is valid, but both scratch files on disk are offered unnamed, just as with no index at all.
const IndexCase kIndexCases[] = {
    {"no index, a stale lock", true, nullptr},
    {"no index, no lock", false, nullptr},
    {"cut short", true, R"({"kind": "Tagloom pages", "version": 1, "current": 2, "unsa)"},
    {"empty", true, ""},
    {"not an index", false, R"({"kind": "something else", "unsaved": []})"},
    {"no page list", true, R"({"kind": "Tagloom pages", "version": 1, "current": 2})"},
    {"a page list of numbers", true, R"({"kind": "Tagloom pages", "unsaved": [2, 5]})"},
    {"a page out of range", true,
     R"({"kind": "Tagloom pages", "unsaved": [{"page": 2}, {"page": 500}]})"},
    {"a page twice", true, R"({"kind": "Tagloom pages", "unsaved": [{"page": 2}, {"page": 2}]})"},
};

class UnreadableIndex : public RecoveryTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(UnreadableIndex, OffersEveryPageUnnamedAndKeepsTheIndexAside)
{
    const IndexCase& c = GetParam();
    // No editor wrote these, so with the index unusable the page numbers can come only from the
    // file names: tmptg2 gives page 2 and tmptg5 page 5.
    writeFile("tmptg2.tlp", "two");
    writeFile("tmptg5.tlp", "five");
    if (c.index)
        writeFile("tmpindex.tlp", c.index);
    if (c.staleLock)
        leaveStaleLock(path("tglm.lock"));
    // Index and lock have to be in place by now, as this constructor decides whether a stale lock
    // was taken.
    WorkDirectory work(workDir());
    EXPECT_EQ(work.tookStaleLock(), c.staleLock);
    FileNotices notices;
    QStringList said;
    notices.setSink([&said](const QString& text) { said << text; });
    LeftPages left(workDir(), work, &notices);
    int show = 0;
    EXPECT_EQ(left.restore(*pages, show), QList<int>({2, 5}));
    EXPECT_EQ(page(5), "five");
    EXPECT_EQ(pageView.fileName, "");
    EXPECT_FALSE(pages->pages().saved(5));
    EXPECT_EQ(page(2), "two");
    // Only an index that existed leaves a copy and a notice. With none there is nothing to keep,
    // and the pages are offered silently.
    if (c.index) {
        EXPECT_EQ(readBytes(path("tmpindex.tlp.bak")), QByteArray(c.index));
        EXPECT_EQ(said, QStringList({"tmpindex.tlp could not be read: kept as tmpindex.tlp.bak, "
                                     "and the pages left are offered without their names."}));
    } else {
        EXPECT_FALSE(QFileInfo::exists(path("tmpindex.tlp.bak")));
        EXPECT_TRUE(said.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableIndex, ::testing::ValuesIn(kIndexCases),
                         caseName<IndexCase>);

// An index whose read fails is kept aside as well, and the notice says why.
TEST_F(RecoveryTest, AnIndexThatCannotBeReadIsKeptAsideAndSaysWhy)
{
    writeFile("tmptg2.tlp", "two");
    // Sparse, past what an index is read up to.
    constexpr qint64 kTooLarge = 4 * 1024 * 1024 + 1;
    QFile index(path("tmpindex.tlp"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // 4 MiB and one byte, 4194305 in all, so it is the size and not the content that makes the
    // read fail.
    ASSERT_TRUE(index.resize(kTooLarge));
    index.close();
    leaveStaleLock(path("tglm.lock"));
    WorkDirectory work(workDir());
    FileNotices notices;
    QStringList said;
    notices.setSink([&said](const QString& text) { said << text; });
    LeftPages left(workDir(), work, &notices);
    int show = 0;
    EXPECT_EQ(left.restore(*pages, show), QList<int>({2}));
    // Comparing sizes is enough to show that the index was kept whole and not cut at the limit.
    EXPECT_EQ(QFileInfo(path("tmpindex.tlp.bak")).size(), kTooLarge);
    EXPECT_EQ(said, QStringList({"tmpindex.tlp could not be read (File too large): kept as "
                                 "tmpindex.tlp.bak, and the pages left are offered without their "
                                 "names."}));
}

TEST_F(RecoveryTest, ASecondEditorsFolderLeftBehindIsClaimedAndRunningOnesAreNot)
{
    fillThreePages();  // the directory's own: pages 1 and 3
    restart();
    // A second editor that was killed, with a page 1 of its own...
    const QString gone = path(".tagloom-gone01/");
    ASSERT_TRUE(QDir().mkpath(gone));
    // This folder gets no index, so its page comes back without a name.
    writeFile(".tagloom-gone01/tmptg1.tlp", "second editor's page");
    leaveStaleLock(gone + "tglm.lock");
    // ...and one that started after this one and still runs.
    WorkDirectory work(workDir());
    // The shared directory is held by work, made just before, so this one has to take a private
    // folder. Made the other way round, the roles would swap.
    WorkDirectory running(workDir());
    ASSERT_EQ(running.kind(), WorkDirectory::Kind::Private);
    // writeFile takes a name relative to the working directory, so that part is cut off the front
    // of the path.
    writeFile(running.path().mid(workDir().size()) + "tmptg1.tlp", "running");

    LeftPages left(workDir(), work);
    // Two from the shared directory and one from the killed second editor; the running editor's
    // page is not counted.
    EXPECT_EQ(left.pageCount(), 3);
    int show = 0;
    // Page 1 is taken by then: the second editor's page goes to the first free one.
    EXPECT_EQ(left.restore(*pages, show), QList<int>({1, 2, 3}));
    EXPECT_EQ(page(2), "second editor's page");
    // The folder is gone once its page is restored, while the running editor's file below is
    // untouched.
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_EQ(readBytes(running.path() + "tmptg1.tlp"), "running");
}

TEST_F(RecoveryTest, AFolderOfAnotherUserIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const QString planted = path(".tagloom-other1/");
    ASSERT_TRUE(QDir().mkpath(planted));
    writeFile(".tagloom-other1/tmptg1.tlp", "someone else's text");
    ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), 65534, 65534), 0);

    WorkDirectory work(workDir());
    EXPECT_TRUE(LeftPages(workDir(), work).empty());
    EXPECT_EQ(readBytes(planted + "tmptg1.tlp"), "someone else's text");
}

TEST_F(RecoveryTest, ASecondEditorWithoutRoomForItsFolderTouchesNothingOfTheFirst)
{
    // The inode limit matters more than the size: it lets the test use up all room for new files
    // while the existing ones stay readable.
    SmallFilesystem fs(path("small"), "size=1m,nr_inodes=64");
    if (!fs.mounted())
        GTEST_SKIP() << "no small filesystem can be mounted here";
    const QString dir = fs.path() + "/";
    WorkDirectory first(dir);
    ASSERT_TRUE(first.shared());
    PageCommands firstPages(*core, pageView, prompts, recent, dir, dir);
    buffer.onChange = [&] { firstPages.markPageChanged(); };
    type("first editor's page");
    firstPages.switchPage(2);
    ASSERT_TRUE(firstPages.keepForRecovery());
    fs.fillInodes();
    // Taken once the filesystem is full, so that any file the second editor adds or removes shows
    // up in the comparison at the end.
    const QStringList firstFiles = fs.files();

    WorkDirectory second(dir);
    // With no room for a private folder the second editor works without one, and its empty path
    // stands for that.
    EXPECT_TRUE(second.inMemory());
    EXPECT_EQ(second.path(), "");
    EXPECT_TRUE(LeftPages(dir, second).empty());
    TextBuffer secondBuffer;
    RecordingPageView secondView;
    EditorCore secondCore(second.path());
    secondCore.setActiveEditor(&secondBuffer);
    secondCore.setView(&view);
    // The last argument is the second editor's empty path, where the first editor passed the
    // shared directory. From here on its pages have no folder to be written to.
    PageCommands secondPages(secondCore, secondView, prompts, recent, dir, second.path());
    secondBuffer.onChange = [&] { secondPages.markPageChanged(); };
    secondBuffer.setText("second editor's page");
    secondPages.switchPage(2);
    secondBuffer.setText("two");
    secondCore.runCommand(QStringLiteral("bold"));
    secondCore.runCommand(QStringLiteral("undo"));
    // Undo has to take the bold back although there is no folder for an undo file.
    EXPECT_EQ(secondBuffer.text(), "two");
    EXPECT_FALSE(secondPages.keepForRecovery());
    secondPages.switchPage(1);
    EXPECT_EQ(secondBuffer.text(), "second editor's page");
    // Both calls normally delete scratch files. They are made here because the first editor's
    // files have the same names and would be lost if the second one took the shared directory for
    // its own.
    secondPages.clearAllPages();
    secondPages.removeKeptPages();

    EXPECT_EQ(fs.files(), firstFiles);
    EXPECT_EQ(readBytes(fs.file("tmptg1.tlp")), "first editor's page");
}

TEST_F(RecoveryTest, LeftoversThatCannotBePutAsideStayForTheNextStart)
{
    SmallFilesystem fs(path("small"), "size=1m,nr_inodes=64");
    if (!fs.mounted())
        GTEST_SKIP() << "no small filesystem can be mounted here";
    const QString dir = fs.path() + "/";
    {
        PageCommands killed(*core, pageView, prompts, recent, dir, dir);
        buffer.onChange = [&] { killed.markPageChanged(); };
        type("left behind");
        ASSERT_TRUE(killed.keepForRecovery());
        // The handler refers to killed, which ends with this block; a later change to the buffer
        // would call into a destroyed object.
        buffer.onChange = nullptr;
    }
    // The lock is itself a new file, so it has to be made before the inodes run out.
    leaveStaleLock(dir + "tglm.lock");
    fs.fillInodes();
    {
        WorkDirectory work(dir);
        LeftPages left(dir, work);
        // Empty does not mean that nothing was left: the pages could not be put aside, so they are
        // not offered in this session.
        EXPECT_TRUE(left.empty());
        EXPECT_TRUE(work.inMemory());
    }
    // The text and the stale lock must both outlast this failed start, so that the next one finds
    // the directory as the kill left it.
    EXPECT_EQ(readBytes(fs.file("tmptg1.tlp")), "left behind");
    EXPECT_TRUE(QFileInfo::exists(fs.file("tglm.lock")));

    // Removing three filler files frees three inodes, enough for the next start to put the page
    // aside.
    ASSERT_TRUE(QFile::remove(fs.file(".inode0")));
    ASSERT_TRUE(QFile::remove(fs.file(".inode1")));
    ASSERT_TRUE(QFile::remove(fs.file(".inode2")));
    WorkDirectory work(dir);
    LeftPages left(dir, work);
    EXPECT_EQ(left.pageCount(), 1);
}

}  // namespace
