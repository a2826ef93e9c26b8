// Files from outside the window: the command line, drops, the browser.
#include "core/app/OutsideFiles.h"
#include "core/layout/ScreenFit.h"
#include "core/pages/PageCommands.h"
#include "core/settings/SettingsFile.h"
#include "gui/MainWindowFixture.h"
#include "support/CaseName.h"

#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QUrl>

#include <memory>

namespace {

// Checks what happens when files or screen sizes reach the editor from outside: command-line
// arguments, drag and drop, the hand-over to a browser, and the screens a window has to fit on.
// Fixtures built on MainWindowTest drive a window inside the test process and read its status bar,
// name box and page control. Fixtures built on TempDirTest start a built program as a child
// process in the test's directory and judge it by exit code, output and files left behind. Pages
// are read by moving the HScroll1 scroll bar, which the helpers put back afterwards.
QString shownStatus(MainWindow& w)
{
    return w.findChild<QLabel*>(QStringLiteral("statusbar"))->text();
}

// ---- the command line, opened in the window

struct LineCase {
    const char* name;
    QStringList arguments;
    // Joined straight onto workDir(), so "sub" makes the arguments relative to the subdirectory
    // written by the fixture.
    const char* directory;  // where the command is given, below the test's directory
    // The length of this list decides how many pages are read. A last entry of "|" therefore
    // checks that the page after the opened files was left empty.
    QStringList pages;      // pages 1, 2, ... as "<text>|<file name>"
    // The complete status text, compared exactly.
    const char* status;
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

// A file that cannot be opened still uses up its page: with a.html, missing.html and b.html, page
// 2 stays empty and b.html lands on page 3. The status names the failed file up front when several
// were given, but not when it was the lone argument.
const LineCase kLines[] = {
    {"no files", {}, "", {"|", "|"},
     "Error - tglm.ini not found  tglm.ini: No such file or directory"},
    {"one", {"a.html"}, "", {"<P>a</P>|a.html", "|"}, ""},
    {"several in order", {"b.html", "a.html", "sub/c.html"}, "",
     {"b|b.html", "<P>a</P>|a.html", "c|sub/c.html", "|"}, ""},
    {"a missing one", {"a.html", "missing.html", "b.html"}, "",
     {"<P>a</P>|a.html", "|", "b|b.html"},
     "Did not open file: missing.html.  missing.html: No such file or directory"},
    {"only a missing one", {"missing.html"}, "", {"|", "|"},
     "Did not open file  missing.html: No such file or directory"},
    {"a directory", {"sub", "b.html"}, "", {"|", "b|b.html"},
     "Did not open file: sub.  sub: Is a directory"},
    {"a relative name from where the command was given", {"../a.html", "c.html"}, "sub",
     {"<P>a</P>|a.html", "c|sub/c.html"}, ""},
};

class CommandLineInTheWindow : public MainWindowTest, public ::testing::WithParamInterface<LineCase> {
protected:
    void beforeStart() override
    {
        writeFile("a.html", "<P>a</P>");
        writeFile("b.html", "b");
        // The directory must exist before sub/c.html is written into it. A failed assertion here
        // leaves beforeStart() at once, so the last file would not be written.
        ASSERT_TRUE(QDir(workDir()).mkdir("sub"));
        writeFile("sub/c.html", "c");
    }
    // What pages 1..count hold, file names relative to the test's directory.
    QStringList pages(int count)
    {
        QStringList held;
        auto* scroll = find<QScrollBar>("HScroll1");
        // Remembered and restored at the end, so that reading the pages does not change which one
        // the caller sees.
        const int shown = scroll->value();
        for (int p = 1; p <= count; ++p) {
            // Moving the scroll bar turns the page, and the name box and the editor read below
            // then belong to page p.
            scroll->setValue(p);
            const QString name = fileNameBox();
            held.append(editor()->text() + "|" +
                        (name.isEmpty() ? QString() : QDir(workDir()).relativeFilePath(name)));
        }
        scroll->setValue(shown);
        return held;
    }
};

TEST_P(CommandLineInTheWindow, OpensEachFileIntoItsPage)
{
    const LineCase& c = GetParam();
    // The first argument stands for the program's name, as in argv. The directory is appended
    // without a separator, so the case run from "sub" depends on workDir() ending in one.
    const CommandLine line =
        parseCommandLine(QStringList{"tagloom"} + c.arguments, workDir() + c.directory);
    // Cast to int so that a failure prints plain numbers.
    ASSERT_EQ(int(line.ask), int(CommandLine::Ask::Run));
    window->openFiles(line.files);
    EXPECT_EQ(shownStatus(*window), QString::fromUtf8(c.status));
    // Filling later pages must not turn the view away from page 1. This is checked before pages()
    // starts moving the scroll bar.
    EXPECT_EQ(find<QScrollBar>("HScroll1")->value(), 1);
    EXPECT_EQ(find<QLineEdit>("page")->text(), "1");
    EXPECT_EQ(pages(int(c.pages.size())), c.pages);
    // Every page stays saved: nothing to ask at the close.
    EXPECT_EQ(window->pageCommands().pages().firstUnsaved(), 0);
}

// GoogleTest wants parameter names that are unique and free of spaces, so caseName has to turn a
// name such as "several in order" into a valid one, and two cases must not share a name.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineInTheWindow, ::testing::ValuesIn(kLines),
                         caseName<LineCase>);

class CommandLineOfMany : public MainWindowTest {};

TEST_F(CommandLineOfMany, MoreThanAHundredFilesFillEveryPageAndSaySoOfTheRest)
{
    QStringList arguments{"tagloom"};
    for (int i = 1; i <= 102; ++i) {
        // The content of each file is its own number, so the text of a page tells which file went
        // into it: page 100 must show "100".
        writeFile(QStringLiteral("f%1.html").arg(i), QByteArray::number(i));
        arguments.append(QStringLiteral("f%1.html").arg(i));
    }
    window->openFiles(parseCommandLine(arguments, workDir()).files);
    // 102 files for 100 pages leave 2 over, f101.html and f102.html.
    EXPECT_EQ(shownStatus(*window), "2 files left out: all 100 pages are in use.");
    EXPECT_EQ(editor()->text(), "1");
    find<QScrollBar>("HScroll1")->setValue(100);
    EXPECT_EQ(editor()->text(), "100");
    EXPECT_EQ(fileNameBox(), path("f100.html"));
    // The recent list holds the last six opened, newest first, once written.
    const QByteArray ini = readBytes(path("tglm.ini"));
    // The newest entry stands directly above the one before it, each in quotes on its own CRLF
    // line. Since f100.html is followed by f99.html, the list follows the files really opened. The
    // file is read while the window is still open, so the list cannot wait for the close to be
    // written.
    EXPECT_TRUE(ini.contains("\"" + path("f100.html").toUtf8() + "\"\r\n\"" +
                             path("f99.html").toUtf8() + "\""));
}

// ---- the programs, as a shell starts them

class EditorCommandLine : public TempDirTest {
protected:
    // Runs `program` here without a display; its standard output.
    QString run(const QString& program, const QStringList& arguments, int expectedCode = 0)
    {
        QProcess process;
        process.setWorkingDirectory(workDir());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the display variables and the platform choice removed, a program that tried to open
        // a window under X11 or Wayland would find nothing to connect to, and the exit checks
        // below would catch it.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // These are expectations rather than assertions because an ASSERT macro can return only
        // from a void function. The wait must come first: the exit status and the complete output
        // are not settled until the process has ended.
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), expectedCode);
        errors = QString::fromLocal8Bit(process.readAllStandardError());
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    // Holds the standard error of the latest run, since run() replaces it on each call.
    QString errors;
};

TEST_F(EditorCommandLine, HelpAndVersionNeedNoWindowAndWriteNothing)
{
    const QString tagloom = QStringLiteral(TAGLOOM_BINARY);
    EXPECT_EQ(run(tagloom, {"--version"}), "Tagloom " TAGLOOM_VERSION "\n");
    // A file named beside the option does not matter: the version is printed and the program ends.
    EXPECT_EQ(run(tagloom, {"-v", "page.html"}), "Tagloom " TAGLOOM_VERSION "\n");
    const QString help = run(tagloom, {"--help"});
    EXPECT_TRUE(help.startsWith("Usage: tagloom [OPTION]... [FILE]...\n")) << help.toStdString();
    EXPECT_TRUE(help.contains("--version"));
    EXPECT_EQ(run(tagloom, {"-h"}), help);
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    // No window was started: no settings, no lock, no scratch files.
    EXPECT_EQ(QDir(workDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(EditorCommandLine, AnUnknownOptionIsRefused)
{
    QProcess process;
    process.setWorkingDirectory(workDir());
    process.start(QStringLiteral(TAGLOOM_TEST_EDITOR), {"ok", "--bogus", "a.html"});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("Unknown option 'bogus'"));
    // The refusal has to come before any settings are written.
    EXPECT_FALSE(QFileInfo::exists(path("tglm.ini")));
}

TEST_F(EditorCommandLine, AUsageErrorIsAnsweredWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // The second list begins with an option that belongs to the toolkit, together with its value.
    // The error must still name "bogus", and because xcb cannot connect without a display, it must
    // be given before the toolkit tries to.
    for (const QStringList& arguments :
         {QStringList{"--bogus"}, QStringList{"-platform", "xcb", "--bogus", "a.html"}}) {
        QProcess process;
        process.setWorkingDirectory(workDir());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TAGLOOM_BINARY), arguments);
        ASSERT_TRUE(process.waitForFinished(20000));
        const QByteArray errors = process.readAllStandardError();
        // Qt aborts when it cannot load or connect a platform, which would show here as a crash
        // exit rather than an ordinary exit with code 1.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(process.exitCode(), 1) << errors.toStdString();
        EXPECT_TRUE(errors.contains("Unknown option 'bogus'")) << errors.toStdString();
        EXPECT_TRUE(errors.contains("Usage: tagloom [OPTION]... [FILE]...\n"))
            << errors.toStdString();
    }
    EXPECT_EQ(QDir(workDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(EditorCommandLine, TheEditorStartsWithTheFilesGivenInPages)
{
    // The real start: the toolkit takes its own options, the editor the rest.
    {
        // The inner block closes both files when it ends, so their contents are flushed to disk
        // before the editor is started.
        QFile a(path("a.html"));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("caf\xc3\xa9");
        ASSERT_TRUE(QDir(workDir()).mkpath("sub"));
        QFile b(path("sub/b.html"));
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write("b\r\n");
    }
    QProcess process;
    process.setWorkingDirectory(workDir());
    // The offscreen platform lets the real start run without a display. The missing gone.html
    // keeps page 2 empty, and the roundabout path to b.html must come out in its short form,
    // sub/b.html.
    process.start(QStringLiteral(TAGLOOM_TEST_EDITOR),
                  {"ok", "-platform", "offscreen", "a.html", "gone.html", "sub/../sub/b.html"});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0);
    // Empty parts are dropped, so a blank line caused by the line break at the end of b.html adds
    // no entry.
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, QStringList({"page 1 saved " + path("a.html") + "|caf\u00e9",
                                  "page 2 saved |",
                                  "page 3 saved " + path("sub/b.html") + "|b"}));
}

// ---- drops

// A drag from another program brought to `target` and let go there; true
// when the window took it.
bool dropOn(QWidget* target, QMimeData* data, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction,
            Qt::DropAction* taken = nullptr)
{
    const QPoint at = target->rect().center();
    // Qt offers the enter event to the target and then to its parents until one accepts, and sends
    // the following move and drop to that widget. The three events must therefore come in this
    // order, and a drop on a label or button can be served by a widget around it.
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // A refused drag ends here as it would on a desktop: no drop is sent and *taken keeps the
    // caller's value.
    if (!enter.isAccepted() || !move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // Read after the event was handled, because the handler may choose another action than the
    // proposed one.
    if (taken)
        *taken = drop.dropAction();
    // The files open once the drop is over.
    QTest::qWait(0);
    // A question about unsaved text can open while these events run, so a test that expects one
    // arranges its answer before calling dropOn().
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

std::unique_ptr<QMimeData> filesData(const QStringList& files)
{
    // The caller owns the data and must keep it alive during the drop, as the drag events store
    // just a pointer to it. The list must not be empty, because its first name is also used as the
    // text.
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& f : files)
        urls.append(QUrl::fromLocalFile(f));
    data->setUrls(urls);
    // File managers give the names as text too; the page must not insert them.
    data->setText(QUrl::fromLocalFile(files.first()).toString());
    return data;
}

class FileDrops : public MainWindowTest {
protected:
    void beforeStart() override
    {
        writeFile("a.html", "<P>a</P>");
        writeFile("b.html", "b");
    }
    QString pageText(int page)
    {
        // Works like pages() above for a single page, but gives the bare file name, so a.html
        // reads as "<P>a</P>|a.html" wherever the test's directory lies.
        auto* scroll = find<QScrollBar>("HScroll1");
        const int shown = scroll->value();
        scroll->setValue(page);
        const QString text = editor()->text() + "|" + QFileInfo(fileNameBox()).fileName();
        scroll->setValue(shown);
        return text;
    }
    // A scroll area receives drag events on its viewport, not on the outer widget.
    QWidget* page() const { return editor()->viewport(); }
};

TEST_F(FileDrops, OneFileOnASavedPageOpensWithoutAQuestionAsACopy)
{
    // Starts as IgnoreAction, so the check below cannot pass unless the drop really reported a
    // copy.
    Qt::DropAction taken = Qt::IgnoreAction;
    const auto data = filesData({path("a.html")});
    ASSERT_TRUE(dropOn(page(), data.get(), Qt::CopyAction | Qt::MoveAction, &taken));
    // A move would have the file manager delete the file.
    EXPECT_EQ(taken, Qt::CopyAction);
    EXPECT_TRUE(QFileInfo::exists(path("a.html")));
    EXPECT_EQ(editor()->text(), "<P>a</P>");
    EXPECT_EQ(fileNameBox(), path("a.html"));
    EXPECT_FALSE(button("SSCommand1")->property("unsavedMark").toBool());
    EXPECT_EQ(shownStatus(*window), "");
}

TEST_F(FileDrops, OneFileOnUnsavedTextAsksAndCancelKeepsTheText)
{
    QTest::keyClicks(editor(), "mine");
    const auto data = filesData({path("a.html")});
    QString question;
    // Arranged before the drop, because the box blocks until it is answered. The text of the
    // question is stored for the checks below.
    answerMessageBox(QMessageBox::Cancel, &question);
    // The drop counts as taken even though the question is then cancelled: accepting it and
    // opening the file are separate steps.
    ASSERT_TRUE(dropOn(page(), data.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question.isEmpty(); }));
    EXPECT_EQ(question, "Page not saved: The current page has not been saved. Are you sure you "
                        "want to continue?");
    EXPECT_EQ(editor()->text(), "mine");
    EXPECT_EQ(fileNameBox(), "");

    // The cancelled drop left the page unsaved, so the same drop asks again, and this time OK lets
    // the file replace the text.
    answerMessageBox(QMessageBox::Ok);
    ASSERT_TRUE(dropOn(page(), data.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->text() == "<P>a</P>"; }));
    EXPECT_EQ(fileNameBox(), path("a.html"));
}

TEST_F(FileDrops, TwoFilesFillThePageShownAndTheNextFreeOne)
{
    // Page 2 holds text, so the second file goes to page 3.
    find<QScrollBar>("HScroll1")->setValue(2);
    QTest::keyClicks(editor(), "two");
    // The drop starts from the page shown, so page 1 is brought back first. It is empty and takes
    // a.html, page 2 is skipped, and b.html goes to page 3.
    find<QScrollBar>("HScroll1")->setValue(1);
    const auto data = filesData({path("a.html"), path("b.html")});
    ASSERT_TRUE(dropOn(page(), data.get()));
    EXPECT_EQ(find<QScrollBar>("HScroll1")->value(), 1);
    EXPECT_EQ(pageText(1), "<P>a</P>|a.html");
    EXPECT_EQ(pageText(2), "two|");
    EXPECT_EQ(pageText(3), "b|b.html");
}

TEST_F(FileDrops, TwoFilesOnUnsavedTextAskOnce)
{
    QTest::keyClicks(editor(), "mine");
    const auto data = filesData({path("a.html"), path("b.html")});
    QString question;
    answerMessageBox(QMessageBox::Cancel, &question);
    ASSERT_TRUE(dropOn(page(), data.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question.isEmpty(); }));
    EXPECT_EQ(pageText(1), "mine|");
    // Cancel turns down the whole drop: b.html is not opened either, though its page was free.
    EXPECT_EQ(pageText(2), "|");

    answerMessageBox(QMessageBox::Ok);
    ASSERT_TRUE(dropOn(page(), data.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->text() == "<P>a</P>"; }));
    EXPECT_EQ(pageText(2), "b|b.html");
}

TEST_F(FileDrops, OnEitherPageControlTheToolbarAndTheNameBox)
{
    // Word Wrap off shows textscroll; copying the text over leaves the page unsaved.
    action("wordwrap")->trigger();
    ASSERT_EQ(editor()->objectName(), "textscroll");
    // One answer is enough for the five drops. The first meets the unsaved page, and each later
    // one lands on a page just loaded from a file.
    answerMessageBox(QMessageBox::Ok);
    // Neighbouring entries use different files, so the wait below cannot succeed on the text left
    // by the previous drop.
    const struct {
        const char* where;
        const char* file;
        const char* text;
    } drops[] = {{"textscroll", "a.html", "<P>a</P>"}, {"Frame1", "b.html", "b"},
                 {"filetext", "a.html", "<P>a</P>"}, {"statusbar", "b.html", "b"},
                 {"Command18", "a.html", "<P>a</P>"}};
    for (const auto& d : drops) {
        SCOPED_TRACE(d.where);
        auto* target = find<QWidget>(d.where);
        ASSERT_TRUE(target);
        // The table names the page control itself, while its drops arrive at the viewport.
        if (auto* control = qobject_cast<QPlainTextEdit*>(target))
            target = control->viewport();
        const auto data = filesData({path(d.file)});
        ASSERT_TRUE(dropOn(target, data.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor()->text() == d.text; }));
        EXPECT_EQ(find<QLineEdit>("filetext")->text(), path(d.file));
    }
}

TEST_F(FileDrops, TextIsInsertedAsBeforeAndAMoveOfFilesIsRefused)
{
    setPage("one two");
    QMimeData text;
    text.setText("<B>");
    ASSERT_TRUE(dropOn(page(), &text, Qt::CopyAction));
    EXPECT_TRUE(editor()->text().contains("<B>"));
    // 7 characters plus 3 make 10, which shows that the text was inserted without replacing
    // anything. The exact spot depends on where the centre of the page falls, so it is not
    // checked.
    EXPECT_EQ(editor()->text().size(), QString("one two<B>").size());

    // A web link is text too.
    QMimeData link;
    // A URL that is not a local file gives nothing to open, so its text goes into the page
    // instead.
    link.setUrls({QUrl("https://example.org/x.html")});
    link.setText("https://example.org/x.html");
    ASSERT_TRUE(dropOn(page(), &link, Qt::CopyAction));
    EXPECT_TRUE(editor()->text().contains("https://example.org/x.html"));

    const QString before = editor()->text();
    const auto data = filesData({path("a.html")});
    // The source offers nothing but a move, and files are taken only as copies. The data carries
    // text as well, so the unchanged page below also proves that the file name was not inserted in
    // place of the file.
    EXPECT_FALSE(dropOn(page(), data.get(), Qt::MoveAction));
    EXPECT_FALSE(dropOn(find<QWidget>("Frame1"), data.get(), Qt::MoveAction));
    EXPECT_EQ(editor()->text(), before);
}

// ---- View in Browser

class ViewInBrowser : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window->setBrowser([this](const QUrl& url) {
            urls.append(url);
            return true;
        });
    }
    QList<QUrl> urls;
};

TEST_F(ViewInBrowser, IsF4InTheDocumentMenuAndAToolbarButton)
{
    QAction* view = action("viewinbrowser");
    ASSERT_TRUE(view);
    // The ampersand marks the keyboard mnemonic and is not part of the visible name.
    EXPECT_EQ(view->text().remove('&'), "View in Browser");
    EXPECT_EQ(view->shortcut(), QKeySequence(Qt::Key_F4));
    auto* menu = find<QMenu>("Document");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().last(), view);
    QPushButton* twin = button("SSCommand6");
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->text(), "View");
    // Whole inside the toolbar frame of the window as it starts.
    EXPECT_TRUE(find<QFrame>("Frame1")->rect().contains(twin->geometry()));
    QTest::mouseMove(twin);
    EXPECT_EQ(find<QLabel>("leftstatus")->text(), "View in browser");
    EXPECT_TRUE(twin->toolTip().contains("relative links"));
}

TEST_F(ViewInBrowser, ASavedPageShowsItsFile)
{
    writeFile("a.html", "<P>a</P>");
    window->openFiles({path("a.html")});
    QTest::keyClick(editor(), Qt::Key_F4);
    ASSERT_EQ(urls.size(), 1);
    // With nothing unsaved the browser gets the real file, so its relative links keep working.
    EXPECT_EQ(urls[0], QUrl::fromLocalFile(path("a.html")));
    EXPECT_EQ(shownStatus(*window), "Shown in the browser.");
}

TEST_F(ViewInBrowser, AnUnsavedPageShowsACopyThatGoesWithTheEditor)
{
    writeFile("a.html", "<P>a</P>");
    window->openFiles({path("a.html")});
    // The caret stands at the start of a page just opened, so the typed tag comes before the text,
    // as the copy's contents show below.
    QTest::keyClicks(editor(), "<B>");
    button("SSCommand6")->click();
    ASSERT_EQ(urls.size(), 1);
    const QString copy = urls[0].toLocalFile();
    EXPECT_NE(copy, path("a.html"));
    // The copy must not appear beside the user's own files, yet it keeps the name a.html.
    EXPECT_FALSE(copy.startsWith(workDir()));
    EXPECT_EQ(QFileInfo(copy).fileName(), "a.html");
    EXPECT_EQ(readBytes(copy), "<B><P>a</P>");
    EXPECT_EQ(readBytes(path("a.html")), "<P>a</P>");
    EXPECT_EQ(shownStatus(*window),
              "A copy shown in the browser: relative links may fail.");
    // The page stays as it was: unsaved, its name kept.
    EXPECT_TRUE(button("SSCommand1")->property("unsavedMark").toBool());
    EXPECT_EQ(fileNameBox(), path("a.html"));

    // A page with no name.
    find<QScrollBar>("HScroll1")->setValue(2);
    QTest::keyClicks(editor(), "two");
    QTest::keyClick(editor(), Qt::Key_F4);
    ASSERT_EQ(urls.size(), 2);
    const QString second = urls[1].toLocalFile();
    // Without a file name, the copy is named after the page number.
    EXPECT_EQ(QFileInfo(second).fileName(), "page2.html");
    EXPECT_EQ(readBytes(second), "two");

    // Two levels up from the copied file: the first step gives the directory holding it, the
    // second the folder above that. Destroying the window must remove this whole folder, not just
    // the copy.
    const QString folder = QFileInfo(QFileInfo(copy).absolutePath()).absolutePath();
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// ---- where the window starts

// The editor started on screens of a given size: where its window lands.
class WindowOnSmallScreens : public TempDirTest {
protected:
    // What the started editor reports about itself. A value whose line is absent or malformed
    // keeps its default, which then fails the test's comparison.
    struct Placed {
        QRect window;  // position of the frame, size of the client
        QSize minimum;
        QList<QRect> screens;
    };
    Placed start(const QString& screensJson, const QByteArray& scale = "1")
    {
        QFile config(path("screens.json"));
        EXPECT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(screensJson.toUtf8());
        // Closed before the process starts, so the editor reads the complete screen description.
        config.close();
        QProcess process;
        process.setWorkingDirectory(workDir());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt's offscreen platform takes its screens from this file, so the test does not depend on
        // the real monitors.
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + path("screens.json"));
        env.insert("QT_SCALE_FACTOR", QString::fromLatin1(scale));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TAGLOOM_TEST_EDITOR), {"place"});
        EXPECT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 0);
        Placed placed;
        // Drops the leading word and reads the rest as integers, so "screen 0 0 640 480" gives 0,
        // 0, 640, 480.
        const auto numbers = [](const QString& line) {
            QList<int> n;
            for (const QString& part : line.split(' ').mid(1))
                n.append(part.toInt());
            return n;
        };
        for (const QString& line :
             QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QList<int> n = numbers(line);
            // The count is checked before indexing, so a short line is skipped rather than read
            // past its end.
            if (line.startsWith("window ") && n.size() == 4)
                placed.window = QRect(n[0], n[1], n[2], n[3]);
            else if (line.startsWith("minimum ") && n.size() == 2)
                placed.minimum = QSize(n[0], n[1]);
            else if (line.startsWith("screen ") && n.size() == 4)
                placed.screens.append(QRect(n[0], n[1], n[2], n[3]));
        }
        return placed;
    }
    // Takes the top before the left, unlike QRect. The units are fifteenths of a pixel at 96 dots
    // per inch, so 300 pixels are stored as 4500. Call it before start(), which launches the
    // editor that reads this file.
    void store(double top, double left, double width, double height)
    {
        Settings s;
        s.windowTop = top;
        s.windowLeft = left;
        s.windowWidth = width;
        s.windowHeight = height;
        QFile ini(path("tglm.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(writeSettings(s));
    }
    // The window's outer size: the frame the program allows for.
    static QRect outer(const QRect& window) { return window.adjusted(0, 0, 8, 26); }

    // The side screen is listed first and serves as the primary one, although it lies to the
    // right: it spans 640 to 1040 across and 0 to 300 down, next to a small screen of 640 x 480.
    const QString twoScreens = R"({"screens": [
        {"name": "side", "x": 640, "y": 0, "width": 400, "height": 300, "logicalDpi": 96},
        {"name": "small", "x": 0, "y": 0, "width": 640, "height": 480, "logicalDpi": 96}]})";
};

TEST_F(WindowOnSmallScreens, AHugeStoredSizeIsShrunkToTheScreenItLandsOn)
{
    // From 10, 0 it covers more of the small screen than of the side one.
    store(0, 150, 9e9, 40000);
    const Placed p = start(twoScreens);
    ASSERT_EQ(p.screens.size(), 2);
    // The window covers 630 x 480 pixels of the small screen against 400 x 300 of the side one, so
    // it is cut to the small screen. The stored width of 9e9 does not fit a 32-bit integer, so it
    // must survive the conversion to pixels as well.
    EXPECT_EQ(outer(p.window), QRect(0, 0, 640, 480));
}

TEST_F(WindowOnSmallScreens, AWindowOnNoScreenComesOntoThePrimaryOneWhole)
{
    store(-20000, 400000, 300 * 15, 250 * 15);
    const Placed p = start(twoScreens);
    ASSERT_EQ(p.screens.size(), 2);
    // The stored corner is about 26667 pixels right and 1333 up, touching neither screen. At 300 x
    // 250 the window fits the 400 x 300 primary screen, so it is moved there without shrinking.
    EXPECT_TRUE(p.screens.first().contains(outer(p.window)));
    EXPECT_EQ(outer(p.window).size(), QSize(300, 250));
}

TEST_F(WindowOnSmallScreens, AWindowMostlyOnTheSecondScreenIsMovedInsideIt)
{
    // 300 x 250 pixels at 96 dots per inch, off the side screen's right and bottom edges.
    store(150 * 15, 900 * 15, 300 * 15, 250 * 15);
    const Placed p = start(twoScreens);
    // The right edge at 1200 is pulled back to 1040 and the bottom edge at 400 to 300, giving a
    // left of 740 and a top of 50 with the size kept.
    EXPECT_EQ(outer(p.window), QRect(740, 50, 300, 250));
    // The placement function must agree with the running editor. The rectangle includes the frame,
    // so the client's minimum is enlarged by the same 8 and 26 before the call.
    EXPECT_EQ(outer(p.window), fitOnScreen(QRect(900, 150, 300, 250), p.screens,
                                           p.minimum + QSize(8, 26)));
}

TEST_F(WindowOnSmallScreens, AScreenBelowTheMinimumGetsTheMinimumAtItsCorner)
{
    const Placed p = start(R"({"screens": [{"name": "tiny", "x": 0, "y": 0, "width": 160,
                                             "height": 120, "logicalDpi": 96}]})");
    EXPECT_EQ(p.window.topLeft(), QPoint(0, 0));
    // The minimum wins over the screen size, so the window hangs over the right edge while its top
    // left corner stays reachable.
    EXPECT_EQ(p.window.size(), p.minimum);
    // Confirms that the minimum really exceeds this screen; otherwise the case would prove
    // nothing.
    EXPECT_GT(p.minimum.width(), 160);
}

TEST_F(WindowOnSmallScreens, TheFirstStartAtScaleTwoKeepsTheCloseBoxOnTheScreen)
{
    // 1280 x 900 pixels at scale 2 is a screen of 640 x 450; the window
    // would start at 89, 75 and 575 x 398 wide and high.
    const Placed p = start(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1280,
                                             "height": 900, "logicalDpi": 96}]})",
                           "2");
    // The editor reports its screens in scaled units, so a scale of 2 halves both sides.
    ASSERT_EQ(p.screens, QList<QRect>({QRect(0, 0, 640, 450)}));
    // Starting at 89, 75 the window would reach 664 across and 473 down, beyond 640 and 450.
    // Moving it back by 24 and 23 gives 65, 52 without changing its size.
    EXPECT_EQ(outer(p.window), QRect(65, 52, 575, 398));
}

}  // namespace

