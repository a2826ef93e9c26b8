// Faults tried for real on the editor as a program: a child process on a real
// filesystem, ended by a real SIGKILL, with its disk filled, made read-only or
// taken away under it. In each, every page's text that was kept comes back at
// the next start, with its name, once, and the message panel said what happened.
#include "support/QtPrinters.h"

#include "core/io/FileStamp.h"
#include "core/settings/SettingsFile.h"
#include "gui/ScriptedEditor.h"
#include "support/SmallFilesystem.h"
#include "support/TempDirTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <csignal>
#include <string>

namespace {

class RealFaults : public TempDirTest {
protected:
    // A folder of its own for the editors of a test.
    QString folder(const QString& name)
    {
        const QString dir = path(name) + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(dir));
        return dir;
    }
    bool mountSmall(const char* options)
    {
        fs = std::make_unique<SmallFilesystem>(path("small"), options);
        return fs->mounted();
    }
    void TearDown() override
    {
        fs.reset();
        TempDirTest::TearDown();
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Pages typed on 1 to 3, page 1 named, all kept; page 3 is shown.
    static void typeThreePages(ScriptedEditor& editor, const QString& prefix = QString())
    {
        editor.run("type " + prefix + "one");
        editor.run("name one.html");
        editor.run("page 2");
        editor.run("type " + prefix + "two");
        editor.run("page 3");
        editor.run("type " + prefix + "three");
        EXPECT_EQ(editor.run("keep"), QStringList({"kept 1"}));
    }
    // The pages as the next start brings them back, answering "ok".
    static QStringList recovered(const QString& dir)
    {
        ScriptedEditor next(dir);
        EXPECT_TRUE(next.startAnswering("ok"));
        return next.pages();
    }
    // Each page line without its number, sorted: what came back, wherever it went.
    static QString texts(const QStringList& pages)
    {
        QStringList out;
        for (const QString& line : pages)
            out << line.section(QLatin1Char(' '), 2);
        out.sort();
        return out.join(QLatin1Char('\n'));
    }
    static QString lines(const QStringList& list) { return list.join(QLatin1Char('\n')); }

    const QStringList kThreePages = {
        "page 1 unsaved one.html caret 3 lf seen -1|one",
        "page 2 unsaved  caret 3 lf seen -1|two",
        "page 3 unsaved  caret 5 lf seen -1|three",
    };
    std::unique_ptr<SmallFilesystem> fs;
};

struct FullCase {
    const char* name;
    const char* options;
    bool inodes;
};

std::ostream& operator<<(std::ostream& os, const FullCase& c)
{
    return os << c.name;
}

class FullWhileKept : public RealFaults, public ::testing::WithParamInterface<FullCase> {};

// Pages are left while nothing can be written: the one left unchanged keeps
// its scratch file, the one changed keeps the file written last (older than
// the page, and what a recovery offers), and a kill loses only what was typed
// since the panel said that pages could no longer be kept.
TEST_P(FullWhileKept, ThenAKillBringsBackEveryPageKept)
{
    if (!mountSmall(GetParam().options))
        GTEST_SKIP() << "no small filesystem can be mounted here";
    const QString dir = fs->path() + "/";
    {
        ScriptedEditor editor(dir);
        ASSERT_TRUE(editor.start());
        typeThreePages(editor);
        GetParam().inodes ? fs->fillInodes() : fs->fill();
        editor.run("page 1");  // page 3 left as it was kept
        editor.run("type  more");
        editor.run("page 2");  // page 1 left changed
        editor.run("keep");
        EXPECT_TRUE(editor.history().contains("Pages can no longer be kept for recovery: No space "
                                              "left on device. They are safe while the editor runs."))
            << editor.history().toStdString();
        // Nothing is lost while the editor runs.
        EXPECT_EQ(editor.pages().first(), "page 1 unsaved one.html caret 8 lf seen -1|one more");
        editor.kill();
    }
    fs->release();
    EXPECT_EQ(lines(recovered(dir)), lines(kThreePages));
}

INSTANTIATE_TEST_SUITE_P(Disks, FullWhileKept,
                         ::testing::Values(FullCase{"bytes", "size=1m", false},
                                           FullCase{"inodes", "size=4m,nr_inodes=48", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock file taken away under a running editor, or its whole folder removed
// and made anew: a second editor started there takes none of the first one's
// pages, the first one puts its lock back (or moves to a folder of its own)
// and says so, and after both are killed each page comes back once.
TEST_F(RealFaults, ALockTakenAwayThenASecondStartTakesNothingOfTheFirst)
{
    const QString dir = folder("d");
    ScriptedEditor first(dir);
    ASSERT_TRUE(first.start());
    typeThreePages(first, "A ");
    ASSERT_TRUE(QFile::remove(dir + "tglm.lock"));

    ScriptedEditor second(dir);
    ASSERT_TRUE(second.start());
    EXPECT_FALSE(second.asked());
    EXPECT_TRUE(second.run("workdir").first().startsWith("workdir " + dir + ".tagloom-"));
    second.run("type B edit");
    EXPECT_EQ(second.run("keep"), QStringList({"kept 1"}));

    first.run("page 1");
    first.run("type +");
    EXPECT_EQ(first.run("keep"), QStringList({"kept 1"}));
    EXPECT_TRUE(first.history().contains("tglm.lock was removed while this editor ran: it is back, "
                                         "and no other editor takes these pages."));
    EXPECT_TRUE(QFileInfo::exists(dir + "tglm.lock"));
    first.kill();
    second.kill();
    EXPECT_EQ(texts(recovered(dir)), lines({"unsaved  caret 5 lf seen -1|A two",
                                             "unsaved  caret 6 lf seen -1|B edit",
                                             "unsaved  caret 7 lf seen -1|A three",
                                             "unsaved one.html caret 6 lf seen -1|A one+"}));
}

TEST_F(RealFaults, AFolderMadeAnewThenASecondStartEachKeepsItsOwnPages)
{
    const QString dir = folder("d");
    ScriptedEditor first(dir);
    ASSERT_TRUE(first.start());
    typeThreePages(first, "A ");
    ASSERT_TRUE(QDir(dir).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(dir));

    ScriptedEditor second(dir);
    ASSERT_TRUE(second.start());
    EXPECT_FALSE(second.asked());
    EXPECT_EQ(second.run("workdir"), QStringList({"workdir " + dir}));
    second.run("type B edit");
    EXPECT_EQ(second.run("keep"), QStringList({"kept 1"}));

    EXPECT_EQ(first.run("keep"), QStringList({"kept 1"}));
    const QString moved = first.run("workdir").first().mid(8);
    EXPECT_TRUE(moved.startsWith(dir + ".tagloom-")) << moved.toStdString();
    EXPECT_TRUE(first.history().contains("Another editor took this editor's folder while it ran: "
                                         "its pages are kept in " +
                                         QDir(moved).dirName() + " now."));
    first.kill();
    second.kill();
    EXPECT_EQ(texts(recovered(dir)), lines({"unsaved  caret 5 lf seen -1|A two",
                                             "unsaved  caret 6 lf seen -1|B edit",
                                             "unsaved  caret 7 lf seen -1|A three",
                                             "unsaved one.html caret 5 lf seen -1|A one"}));
}

// Two editors started and ended at the same moment, again and again: each
// one's recent file is in the settings afterwards.
TEST_F(RealFaults, TwoEditorsStartedAndEndedTogetherKeepEachOthersRecentFiles)
{
    const QString dir = folder("d");
    for (int round = 0; round < 10; ++round) {
        const QString a = dir + QStringLiteral("a%1.html").arg(round);
        const QString b = dir + QStringLiteral("b%1.html").arg(round);
        write(a, "<P>a</P>");
        write(b, "<P>b</P>");
        ScriptedEditor first(dir, {a});
        ScriptedEditor second(dir, {b});
        ASSERT_TRUE(first.start());
        ASSERT_TRUE(second.start());
        first.send("close");
        second.send("close");
        ASSERT_TRUE(first.waitForEnd());
        ASSERT_TRUE(second.waitForEnd());
        Settings settings;
        readSettings(readBytes(dir + "tglm.ini"), settings);
        const auto& recent = settings.recentFiles;
        EXPECT_NE(std::find(recent.begin(), recent.end(), a), recent.end()) << "round " << round;
        EXPECT_NE(std::find(recent.begin(), recent.end(), b), recent.end()) << "round " << round;
    }
}

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(file, target);
    }
}

// An editor killed with a large page opened from a file (CR LF, so its format
// shows), a named page and an unnamed one; then a start that recovers them is
// killed at each step of the recovery in turn. After each kill the next start
// offers them again and brings each back once, with its name, caret, line
// ending and file stamp.
TEST_F(RealFaults, AKillAtEachStepOfARecoveryLosesNothing)
{
    const QString left = folder("left");
    const QByteArray big = QByteArray("<P>a line of the large page</P>\r\n").repeated(64 * 1024);
    write(left + "big.html", big);
    {
        ScriptedEditor editor(left);
        ASSERT_TRUE(editor.start());
        editor.run("open " + left + "big.html");
        editor.run("caret 1000");
        editor.run("type X");
        editor.run("page 2");
        editor.run("type two");
        editor.run("name two.html");
        editor.run("page 3");
        editor.run("type three");
        editor.run("page 1");
        EXPECT_EQ(editor.run("keep"), QStringList({"kept 1"}));
        editor.kill();
    }
    QStringList expected;
    {
        const QString dir = path("whole") + "/";
        copyTree(left, dir);
        expected = recovered(dir);
        ASSERT_EQ(expected.size(), 3) << lines(expected).toStdString();
        EXPECT_TRUE(expected[0].startsWith(QStringLiteral("page 1 unsaved %1big.html caret 1001 crlf seen %2|")
                                               .arg(left)
                                               .arg(big.size())))
            << expected[0].toStdString();
        EXPECT_EQ(expected[1], "page 2 unsaved two.html caret 3 lf seen -1|two");
        EXPECT_EQ(expected[2], "page 3 unsaved  caret 5 lf seen -1|three");
    }
    int steps = 0;
    for (int step = 1; step < 40; ++step) {
        const QString dir = path(QStringLiteral("step%1").arg(step)) + "/";
        copyTree(left, dir);
        ScriptedEditor killed(dir, {}, step);
        if (killed.waitFor("asked: Recover pages")) {
            killed.send("answer ok");
            if (killed.waitFor("started")) {
                steps = step - 1;  // this one ran to its end
                break;
            }
        }
        ASSERT_TRUE(killed.killedItself()) << "step " << step;
        EXPECT_EQ(lines(recovered(dir)), lines(expected)) << "killed at step " << step;
    }
    // The claim, the index, each page's move, the folder removed, the keep.
    EXPECT_GE(steps, 8);
}

// Scratch files beside no index, or beside one cut short: offered, unnamed,
// never thrown away; a damaged index is kept aside and said so.
TEST_F(RealFaults, LeftoversWithoutAReadableIndexAreOffered)
{
    for (const bool damaged : {false, true}) {
        const QString dir = folder(damaged ? "damaged" : "none");
        write(dir + "tmptg2.tlp", "two");
        write(dir + "tmptg5.tlp", "five");
        if (damaged)
            write(dir + "tmpindex.tlp", R"({"kind": "Tagloom pages", "unsav)");
        ScriptedEditor editor(dir);
        ASSERT_TRUE(editor.startAnswering("ok"));
        EXPECT_EQ(lines(editor.pages()), lines({"page 2 unsaved  caret 0 lf seen -1|two",
                                                "page 5 unsaved  caret 0 lf seen -1|five"}));
        EXPECT_EQ(editor.history().contains("tmpindex.tlp could not be read: kept as "
                                            "tmpindex.tlp.bak"),
                  damaged);
        EXPECT_EQ(QFileInfo::exists(dir + "tmpindex.tlp.bak"), damaged);
    }
}

// The folder made read-only, or removed, under a running editor: the panel
// says that pages can no longer be kept and why, and once they can again.
TEST_F(RealFaults, AFolderMadeReadOnlyWhileRunningIsSaidAndKeptAgainAfter)
{
    if (!mountSmall("size=4m"))
        GTEST_SKIP() << "no small filesystem can be mounted here";
    const QString dir = fs->path() + "/";
    ScriptedEditor editor(dir);
    ASSERT_TRUE(editor.start());
    typeThreePages(editor);
    ASSERT_TRUE(fs->remount("size=4m", true));
    editor.run("type , more");
    EXPECT_EQ(editor.run("keep"), QStringList({"kept 0"}));
    EXPECT_TRUE(editor.history().endsWith("Pages can no longer be kept for recovery: Read-only file "
                                          "system. They are safe while the editor runs."))
        << editor.history().toStdString();
    ASSERT_TRUE(fs->remount("size=4m", false));
    EXPECT_EQ(editor.run("keep"), QStringList({"kept 1"}));
    EXPECT_TRUE(editor.history().endsWith("Pages are kept for recovery again."));
    editor.kill();
    QStringList pages = kThreePages;
    pages[2] = "page 3 unsaved  caret 11 lf seen -1|three, more";
    EXPECT_EQ(lines(recovered(dir)), lines(pages));
}

// Reads of one file made to fail with EIO inside a running editor: strace,
// attached to it, makes the kernel's answer to each read of that file an I/O
// error, as a failing disk would.
class FailingReads {
public:
    FailingReads(qint64 pid, const QString& file)
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty()) {
            why_ = "strace is not installed";
            return;
        }
        process_.setReadChannel(QProcess::StandardError);
        process_.start(strace, {"-f", "-p", QString::number(pid), "-P", file, "-e", "trace=read",
                                "-e", "inject=read:error=EIO", "-o", "/dev/null"});
        const QByteArray attached = "Process " + QByteArray::number(pid) + " attached";
        QByteArray said;
        while (process_.waitForReadyRead(10000)) {
            said += process_.readAllStandardError();
            if (said.contains(attached))
                return;
        }
        why_ = "strace could not attach here: " + said.trimmed().toStdString();
    }
    ~FailingReads() { stop(); }
    // Empty when the reads fail from now on; else why they cannot be made to.
    const std::string& why() const { return why_; }
    // Reads work again: strace lets the editor go on untraced.
    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(process_.processId()), SIGINT);
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
    std::string why_;
};

// A page's scratch file whose reads fail while the editor runs: the page
// shows empty and the panel says why; the file is neither removed nor
// written over however the page is used, not even when the editor ends
// normally, and the next start offers its text back.
TEST_F(RealFaults, AScratchFileThatCannotBeReadIsLeftForALaterStart)
{
    const QString dir = folder("d");
    const QString scratch = dir + "tmptg2.tlp";
    ScriptedEditor editor(dir);
    ASSERT_TRUE(editor.start());
    typeThreePages(editor);
    const QByteArray before = readBytes(scratch);
    ASSERT_EQ(before, "two");
    const quint64 inode = stampOf(scratch).inode;
    {
        FailingReads failing(editor.pid(), scratch);
        if (!failing.why().empty())
            GTEST_SKIP() << failing.why();
        editor.run("page 2");
        EXPECT_TRUE(editor.history().endsWith(
            "Page 2: its kept text could not be read (Input/output error); tmptg2.tlp is left "
            "as it is."))
            << editor.history().toStdString();
        editor.run("page 1");  // left empty
        editor.run("page 2");
        editor.run("type new text");
        editor.run("page 3");  // left changed
        EXPECT_EQ(editor.run("keep"), QStringList({"kept 0"}));
        failing.stop();
        EXPECT_EQ(readBytes(scratch), before);
        EXPECT_EQ(stampOf(scratch).inode, inode);
    }
    // Kept in memory, and its file left alone even once it reads again.
    EXPECT_EQ(editor.pages()[1], "page 2 unsaved  caret 8 lf seen -1|new text");
    editor.run("keep");
    editor.send("quit");
    ASSERT_TRUE(editor.waitForEnd());
    EXPECT_EQ(QDir(dir).entryList({"tmp*"}, QDir::Files), QStringList({"tmptg2.tlp"}));
    EXPECT_EQ(readBytes(scratch), before);
    EXPECT_EQ(lines(recovered(dir)), "page 2 unsaved  caret 0 lf seen -1|two");
}

TEST_F(RealFaults, AFolderRemovedWhileRunningIsSaidAndWrittenAgainWhenItIsBack)
{
    const QString dir = folder("d");
    ScriptedEditor editor(dir);
    ASSERT_TRUE(editor.start());
    typeThreePages(editor);
    ASSERT_TRUE(QDir(dir).removeRecursively());
    editor.run("type , more");
    EXPECT_EQ(editor.run("keep"), QStringList({"kept 0"}));
    EXPECT_TRUE(editor.history().endsWith("Pages can no longer be kept for recovery: No such file "
                                          "or directory. They are safe while the editor runs."))
        << editor.history().toStdString();
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_EQ(editor.run("keep"), QStringList({"kept 1"}));
    EXPECT_TRUE(editor.history().endsWith("The folder of this editor's pages was removed while it "
                                          "ran: the pages are written to it again. | Pages are kept "
                                          "for recovery again."))
        << editor.history().toStdString();
    editor.kill();
    QStringList pages = kThreePages;
    pages[2] = "page 3 unsaved  caret 11 lf seen -1|three, more";
    EXPECT_EQ(lines(recovered(dir)), lines(pages));
}

}  // namespace
