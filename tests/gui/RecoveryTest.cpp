#include "core/pages/PageCommands.h"
#include "core/pages/WorkDirectory.h"
#include "core/settings/SettingsFile.h"
#include "core/text/TextBuffer.h"
#include "gui/MainWindowFixture.h"
#include "support/ManualClock.h"
#include "support/RecordingPageView.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallFilesystem.h"

#include <QLabel>
#include <QProcess>
#include <QScrollBar>

namespace {

QString label(MainWindow& w, const char* name)
{
    return w.findChild<QLabel*>(name)->text();
}

// Pages as an editor that was killed left them: 1 and 3 unsaved, 3 shown.
void leaveKilledEditorsPages(const QString& dir)
{
    EditorCore core(dir);
    TextBuffer buffer;
    core.setActiveEditor(&buffer);
    RecordingPageView view;
    ScriptedPrompts prompts;
    RecentList recent;
    PageCommands pages(core, view, prompts, recent, dir, dir);
    buffer.onChange = [&] { pages.markPageChanged(); };
    view.typed = [&](const QString& name) { pages.fileNameTyped(name); };
    buffer.setText("<P>one</P>");
    view.typeFileName(dir + "one.html");
    pages.switchPage(3);
    buffer.setText("<P>three</P>");
    ASSERT_TRUE(pages.keepForRecovery());
}

class LeftPagesInTheWindow : public MainWindowTest {
protected:
    void beforeStart() override { leaveKilledEditorsPages(workDir()); }
};

TEST_F(LeftPagesInTheWindow, OkBringsThemBackUnsavedWithTheirNames)
{
    QString question;
    answerMessageBox(QMessageBox::Ok, &question);
    window->offerRecovery();
    EXPECT_EQ(question, "Recover pages: Recover the unsaved pages of the last session?");
    EXPECT_EQ(label(*window, "statusbar"), "Pages recovered: 1, 3");
    // The page that editor showed is shown.
    EXPECT_EQ(find<QScrollBar>("HScroll1")->value(), 3);
    EXPECT_EQ(editor()->text(), "<P>three</P>");
    EXPECT_TRUE(button("SSCommand1")->property("unsavedMark").toBool());
    find<QScrollBar>("HScroll1")->setValue(1);
    EXPECT_EQ(editor()->text(), "<P>one</P>");
    EXPECT_EQ(fileNameBox(), path("one.html"));
    EXPECT_EQ(window->pageCommands().pages().firstUnsaved(), 1);
}

TEST_F(LeftPagesInTheWindow, CancelStartsEmptyAndNothingIsOfferedAgain)
{
    answerMessageBox(QMessageBox::Cancel);
    window->offerRecovery();
    EXPECT_EQ(editor()->text(), "");
    EXPECT_EQ(window->pageCommands().pages().firstUnsaved(), 0);
    window.reset();
    window = std::make_unique<MainWindow>();
    window->offerRecovery();  // asks nothing: no answer is waiting
    EXPECT_EQ(window->pageCommands().pages().firstUnsaved(), 0);
}

// The window on a clock the test moves.
class KeptOnTheSessionClock : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        clock = new ManualClock;
        window->session().setClock(std::unique_ptr<KeepClock>(clock));
    }
    bool kept() const { return QFile::exists(path("tmptg1.tlp")); }
    ManualClock* clock = nullptr;
};

TEST_F(KeptOnTheSessionClock, TypedPageReachesItsScratchFileOnceTypingStopsAndGoesAtANormalEnd)
{
    QTest::keyClicks(editor(), "typed");
    clock->advance(1999);
    EXPECT_FALSE(kept());  // not on every keystroke, nor at the tick that saw typing
    clock->advance(1);
    EXPECT_EQ(readBytes(path("tmptg1.tlp")), QByteArray("typed"));
    EXPECT_TRUE(QFile::exists(path("tmpindex.tlp")));
    window.reset();
    EXPECT_FALSE(QFile::exists(path("tmptg1.tlp")));
    EXPECT_FALSE(QFile::exists(path("tmpindex.tlp")));
}

TEST_F(KeptOnTheSessionClock, ThePageIsKeptATickAfterTheTypingPausesOrAtTheLongestWait)
{
    struct Case {
        const char* name;
        QList<int> keys;  // the moments keys are typed, in ms
        int keptAt;       // the first moment the scratch file is there
    };
    QList<int> steady;  // a key every half second for 20 s
    for (int at = 0; at <= 20000; at += 500)
        steady.append(at);
    const Case cases[] = {
        {"one key", {0}, 1000},
        {"a second key within the first tick", {0, 500}, 2000},
        {"keys up to just before a tick", {0, 400, 999, 1500}, 3000},
        {"typing that does not pause", steady, 15000},
    };
    int page = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page each time, its file not there yet; the switch is a
        // change of its own, kept first.
        find<QScrollBar>("HScroll1")->setValue(++page);
        clock->advance(Session::kLongestMs);
        const QString file = path(QStringLiteral("tmptg%1.tlp").arg(page));
        const qint64 start = clock->now();
        int keptAt = -1;
        qsizetype next = 0;
        for (int at = 0; at <= 25000 && keptAt < 0; at += 100) {
            while (next < c.keys.size() && c.keys[next] <= at) {
                QTest::keyClick(editor(), Qt::Key_A);
                ++next;
            }
            if (QFile::exists(file))
                keptAt = at;
            else
                clock->advance(start + at + 100 - clock->now());
        }
        EXPECT_EQ(keptAt, c.keptAt);
    }
}

// A second editor, in a folder of its own, meets a scratch file it cannot
// read (grown past what a page is read up to): ending normally, it leaves
// that folder with the file for a later start, which offers the page.
class SecondEditorInTheWindow : public MainWindowTest {};

TEST_F(SecondEditorInTheWindow, ItsUnreadScratchFileKeepsItsFolderForALaterStart)
{
    QString folder;
    {
        MainWindow second;
        folder = second.workDirectory();
        ASSERT_NE(folder, workDir());
        auto* scroll = second.findChild<QScrollBar*>("HScroll1");
        scroll->setValue(2);
        second.activeEditor()->setText("second editor's page");
        scroll->setValue(1);
        ASSERT_TRUE(QFile::resize(folder + "tmptg2.tlp", (qint64(8) << 30) + 1));
        scroll->setValue(2);
        EXPECT_EQ(second.activeEditor()->text(), "");
        QCoreApplication::processEvents();
        EXPECT_EQ(second.status(), "Page 2: its kept text could not be read (File too large); "
                                   "tmptg2.tlp is left as it is.");
        scroll->setValue(1);
    }
    EXPECT_EQ(QFileInfo(folder + "tmptg2.tlp").size(), (qint64(8) << 30) + 1);
    MainWindow third;
    QString question;
    answerMessageBox(QMessageBox::Ok, &question);
    third.offerRecovery();
    EXPECT_EQ(question, "Recover pages: Recover the unsaved pages of the last session?");
    EXPECT_EQ(third.status(), "Pages recovered: 2");
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Editors started on a small filesystem of their own, made current.
class EditorsOnASmallFilesystem : public MainWindowTest {
protected:
    bool enter(const char* options)
    {
        fs = std::make_unique<SmallFilesystem>(path("small"), options);
        return fs->mounted() && QDir::setCurrent(fs->path());
    }
    void TearDown() override
    {
        QDir::setCurrent(workDir());
        fs.reset();
        MainWindowTest::TearDown();
    }
    std::unique_ptr<SmallFilesystem> fs;
};

TEST_F(EditorsOnASmallFilesystem, SecondEditorWithoutRoomForItsFolderSaysSoAndLeavesTheFirstAlone)
{
    if (!enter("size=1m,nr_inodes=64"))
        GTEST_SKIP() << "no small filesystem can be mounted here";
    {
        MainWindow first;
        first.activeEditor()->setText("first editor's page");
        first.findChild<QScrollBar*>("HScroll1")->setValue(2);
        fs->fillInodes();
        const QStringList firstFiles = fs->files();
        {
            MainWindow second;
            second.openFiles({workDir() + "missing.html"});  // as from the command line
            // Said once the window shows its messages, after the files of the command line,
            // and what the panel said before stays in its tool tip.
            QCoreApplication::processEvents();
            auto* panel = second.findChild<QLabel*>("statusbar");
            EXPECT_EQ(panel->text(),
                      "No room for a folder of this editor's own: pages and undo are kept in "
                      "memory only.");
            const QStringList said = panel->toolTip().split('\n');
            ASSERT_EQ(said.size(), 3) << panel->toolTip().toStdString();
            EXPECT_TRUE(said[0].endsWith(
                "  Error - tglm.ini not found  tglm.ini: No such file or directory"));
            EXPECT_TRUE(
                said[1].endsWith("  Did not open file  missing.html: No such file or directory"));
            EXPECT_TRUE(said[2].endsWith("  " + panel->text()));
            second.activeEditor()->setText("second editor's page");
            second.findChild<QScrollBar*>("HScroll1")->setValue(2);
            second.findChild<QScrollBar*>("HScroll1")->setValue(1);
            EXPECT_EQ(second.activeEditor()->text(), "second editor's page");
        }
        EXPECT_EQ(fs->files(), firstFiles);
        first.findChild<QScrollBar*>("HScroll1")->setValue(1);
        EXPECT_EQ(first.activeEditor()->text(), "first editor's page");
    }
}

TEST_F(EditorsOnASmallFilesystem, SettingsWrittenOnCloseToAFullDiskKeepTheOldFile)
{
    if (!enter("size=256k"))
        GTEST_SKIP() << "no small filesystem can be mounted here";
    {
        MainWindow there;
        there.saveSettings();
        const QByteArray old = readBytes(fs->file("tglm.ini"));
        ASSERT_EQ(old.count('\n'), kSettingsLineCount);
        there.resize(there.width() + 40, there.height());  // a new size to write
        fs->fill();
        EXPECT_TRUE(there.close());
        EXPECT_EQ(readBytes(fs->file("tglm.ini")), old);
    }
    EXPECT_EQ(fs->files(), QStringList({"tglm.ini"}));
}

// The real editor in a process of its own, ended the hard way.
class EditorProcess : public TempDirTest {
protected:
    // Runs the editor in `mode` and waits until it prints `line` (or ends, for an empty line).
    void start(const char* mode)
    {
        process = std::make_unique<QProcess>();
        process->setWorkingDirectory(workDir());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(TAGLOOM_TEST_EDITOR), {QString::fromLatin1(mode)});
        ASSERT_TRUE(process->waitForStarted(10000));
        output.clear();
    }
    void waitFor(const QString& line)
    {
        while (!output.contains(line)) {
            ASSERT_TRUE(process->waitForReadyRead(20000)) << "waiting for " << line.toStdString();
            output += QString::fromUtf8(process->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        }
    }
    void waitForEnd()
    {
        ASSERT_TRUE(process->waitForFinished(20000));
        output += QString::fromUtf8(process->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0);
    }
    void typeThenKill()
    {
        start("type");
        waitFor("ready");
        process->kill();  // SIGKILL
        ASSERT_TRUE(process->waitForFinished(10000));
    }
    // Starts again, answers the question so and reads the pages.
    void restartAnswering(const char* answer)
    {
        start(answer);
        waitForEnd();
    }
    bool asked() const
    {
        return output.contains("asked: Recover pages: Recover the unsaved pages of the last session?");
    }
    QStringList pages() const { return output.filter(QRegularExpression("^page ")); }

    const QStringList kPagesBack = {
        "page 1 unsaved |text of page 1",
        "page 2 unsaved two.html|text of page 2",
        "page 3 unsaved |text of page 3",
    };
    const QStringList kEmptyPages = {"page 1 saved |", "page 2 saved |", "page 3 saved |"};

    std::unique_ptr<QProcess> process;
    QStringList output;
};

TEST_F(EditorProcess, KilledThenOkBringsEveryPageBackOnce)
{
    typeThenKill();
    restartAnswering("ok");
    EXPECT_TRUE(asked());
    EXPECT_EQ(pages(), kPagesBack);
    // That run ended normally: nothing is offered now.
    restartAnswering("ok");
    EXPECT_FALSE(asked());
    EXPECT_EQ(pages(), kEmptyPages);
}

TEST_F(EditorProcess, KilledThenCancelStartsEmpty)
{
    typeThenKill();
    restartAnswering("cancel");
    EXPECT_TRUE(asked());
    EXPECT_EQ(pages(), kEmptyPages);
    restartAnswering("ok");
    EXPECT_FALSE(asked());
}

TEST_F(EditorProcess, TerminatedItWritesTheSettingsAndKeepsThePages)
{
    start("type");
    waitFor("typed");  // before the pages are kept by the pause in typing
    process->terminate();  // SIGTERM
    waitForEnd();
    EXPECT_EQ(readBytes(path("tglm.ini")).count('\n'), kSettingsLineCount);
    restartAnswering("ok");
    EXPECT_TRUE(asked());
    EXPECT_EQ(pages(), kPagesBack);
}

}  // namespace

namespace {

TEST_F(EditorProcess, TerminatedWithEveryPageSavedItLeavesNothingToOffer)
{
    start("idle");
    waitFor("ready");
    process->terminate();
    waitForEnd();
    EXPECT_EQ(QDir(workDir()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"tglm.ini"}));
}

}  // namespace
