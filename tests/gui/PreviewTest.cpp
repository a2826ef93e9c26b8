// Document > Preview through the real window, in the real browser engine
// (offscreen): what it shows is read back from the rendered page.
#include "gui/MainWindowFixture.h"
#include "support/FakeDesktop.h"

#include <QLabel>

#include <gtest/gtest.h>

#ifdef TAGLOOM_PREVIEW
#include <QCheckBox>
#include <QImage>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <csignal>
#include <memory>

namespace {

// A page with a style sheet and an image beside it, a script that changes
// what it shows, and links of every kind.
const char kGarden[] =
    "<html><head><title>Garden</title><link rel=stylesheet href=\"garden.css\"></head>\n"
    "<body><h1 id=\"title\">My garden</h1>\n"
    "<img id=\"pic\" src=\"images/pic.png\">\n"
    "<p id=\"scripted\">not run</p>\n"
    "<script>document.getElementById('scripted').textContent = 'ran';</script>\n"
    "<p><a id=\"near\" href=\"beds.html\">Beds</a> <a id=\"far\" href=\"https://example.org/seeds\">Seeds</a>\n"
    "<a id=\"newwindow\" href=\"paths.html\" target=\"_blank\">Paths</a> <a id=\"jump\" href=\"#end\">End</a></p>\n"
    "<form id=\"form\" action=\"https://example.org/send\"><input id=\"send\" type=\"submit\" value=\"Send\"></form>\n"
    "<div style=\"height: 3000px\"></div><p id=\"end\">The end</p><div style=\"height: 3000px\"></div>\n"
    "</body></html>\n";

// Runs the preview inside the main window and asks the rendered page itself, by script, what it
// shows. Tests open a page with previewOf, change something, wait for the preview's `updated`
// signal and then read the page; reading before the signal could give the page as it was before.
class PreviewTest : public MainWindowTest {
protected:
    // One fake desktop serves the whole suite, made before the first test and deleted after the
    // last. What a test needs of it has to be set up again each time, as beforeStart does.
    static void SetUpTestSuite() { desktop_ = new FakeDesktop; }
    static void TearDownTestSuite()
    {
        delete desktop_;
        desktop_ = nullptr;
    }
    void beforeStart() override
    {
        desktop_->browserForWebLinks();
        QDir().mkpath(path("images"));
        // The odd width of 37 is the proof used later: an image that did load reports it as
        // naturalWidth, one that did not reports 0.
        QImage pic(37, 20, QImage::Format_RGB32);
        pic.fill(Qt::red);
        ASSERT_TRUE(pic.save(path("images/pic.png")));
        writeFile("garden.css", "h1 { color: rgb(10, 120, 30); }\n");
        writeFile("garden.html", kGarden);
    }

    // The window is in the preview's module: these tests see it as a widget.
    QWidget* preview() const { return find<QWidget>(QStringLiteral("preview")); }
    // Read as a property by name, since the window's own class is not known here. A property that
    // does not exist would give an empty string.
    QString note() const { return preview()->property("note").toString(); }
    // Null while the preview has no engine view, as when the engine is missing.
    QWebEngineView* view() const { return find<QWebEngineView>(QStringLiteral("previewview")); }

    // Document > Preview on `file`, and the window once it shows the page.
    void previewOf(const char* file)
    {
        window->openFiles({path(file)});
        // The page is opened before the preview, so the first update already shows `file`. If no
        // view appears, the preview's note is printed as the reason.
        action(QStringLiteral("preview"))->trigger();
        ASSERT_TRUE(preview());
        ASSERT_TRUE(view()) << qPrintable(note());
        waitForUpdate();
    }
    // The next update shown.
    void waitForUpdate(QSignalSpy* spy = nullptr)
    {
        std::unique_ptr<QSignalSpy> own;
        if (!spy) {
            own = std::make_unique<QSignalSpy>(preview(), SIGNAL(updated(bool)));
            spy = own.get();
        }
        // An update that the spy has already caught counts at once; otherwise the wait is up to 15
        // seconds. The signal taken is removed, so the same spy can wait for another, and its flag
        // must be true.
        ASSERT_TRUE(spy->size() > 0 || spy->wait(15000)) << "no update was shown";
        EXPECT_TRUE(spy->takeFirst().at(0).toBool());
    }
    // Types `text` at `at` in the page, and waits for the preview to show it.
    void typeAndWait(qsizetype at, const QString& text)
    {
        // Made before the keys are sent, so an update that comes during the typing is not missed.
        QSignalSpy spy(preview(), SIGNAL(updated(bool)));
        editor()->setSelStart(at);
        QTest::keyClicks(editor(), text);
        waitForUpdate(&spy);
    }
    // What `script` gives in the page shown.
    QVariant js(const QString& script) const
    {
        // The answer comes later from another process, possibly after the wait has given up, so
        // the callback shares ownership of the place it writes to. The optional tells "no answer
        // yet" from an answer that is itself an invalid QVariant.
        auto answer = std::make_shared<std::optional<QVariant>>();
        // The application's script world sees the same document as the page but not the page's
        // variables, and it still runs when the page's own scripts are switched off.
        view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                      [answer](const QVariant& v) { *answer = v; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, 10000)) << qPrintable(script);
        return answer->value_or(QVariant());
    }
    QString textOf(const char* id) const
    {
        return js(QStringLiteral("document.getElementById('%1').textContent").arg(id)).toString();
    }
    QString shownPath() const { return js(QStringLiteral("location.pathname")).toString(); }
    double scrollY() const { return js(QStringLiteral("window.scrollY")).toDouble(); }
    // A real click of the mouse in the middle of the element `id`.
    void click(const char* id)
    {
        // The element is scrolled into view before it is measured, because the rectangle is
        // relative to the visible part of the page. The script returns the middle of it as two
        // numbers; a missing element gives no list and fails the size check.
        const QVariantList box =
            js(QStringLiteral("(() => { const e = document.getElementById('%1'); e.scrollIntoView(); "
                              "const b = e.getBoundingClientRect(); "
                              "return [b.left + b.width / 2, b.top + b.height / 2]; })()")
                   .arg(id))
                .toList();
        ASSERT_EQ(box.size(), 2);
        const QPoint at(int(box[0].toDouble()), int(box[1].toDouble()));
        // The web view takes its input through a child widget, its focus proxy. Events sent to the
        // view itself would not reach the page.
        QWidget* surface = view()->focusProxy();
        ASSERT_TRUE(surface);
        QTest::mouseMove(surface, at);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    }
    QString status() const { return find<QLabel>(QStringLiteral("statusbar"))->text(); }

    static FakeDesktop* desktop_;
};

FakeDesktop* PreviewTest::desktop_ = nullptr;

TEST_F(PreviewTest, ShowsThePageWithItsStyleSheetAndImageAndFollowsTheTyping)
{
    // HOME points to an empty directory before the engine starts, so whatever the engine wrote
    // under the home directory would show up there at the end.
    const QString home = path("home");
    QDir().mkpath(home);
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    previewOf("garden.html");
    // This colour is set in garden.css alone, so it proves that the style sheet beside the page
    // was found and applied.
    EXPECT_EQ(js(QStringLiteral("getComputedStyle(document.getElementById('title')).color")).toString(),
              "rgb(10, 120, 30)");
    EXPECT_EQ(js(QStringLiteral("document.getElementById('pic').naturalWidth")).toInt(), 37);
    EXPECT_EQ(textOf("scripted"), "ran");
    EXPECT_EQ(shownPath(), path("garden.html"));
    // What the page's script did stays in the preview.
    EXPECT_EQ(editor()->text(), QString::fromLatin1(kGarden));
    EXPECT_EQ(QApplication::focusWidget(), editor()) << "the keyboard stays on the page";

    // The place just before the closing tag, so the typed words join the heading: "My garden"
    // becomes "My garden and beds".
    const qsizetype afterTitle = editor()->text().indexOf(QStringLiteral("</h1>"));
    typeAndWait(afterTitle, QStringLiteral(" and beds"));
    EXPECT_EQ(textOf("title"), "My garden and beds");

    // The engine kept nothing on disk.
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    qputenv("HOME", oldHome);
}

TEST_F(PreviewTest, ALinkFollowedGoesToTheDesktopBrowserAndThePreviewStaysOnThePage)
{
    previewOf("garden.html");
    // Each case names the link to click, the address the desktop browser should get, and a script
    // expression that must hold in the preview afterwards. The form's button is among the cases
    // that start nothing.
    const struct {
        const char* id;
        QUrl browserGets;  // empty: nothing is started
        const char* thenTrue;
    } cases[] = {
        {"near", QUrl::fromLocalFile(path("beds.html")), "true"},
        {"far", QUrl(QStringLiteral("https://example.org/seeds")), "true"},
        {"newwindow", QUrl::fromLocalFile(path("paths.html")), "true"},
        // A jump goes to its place in the page.
        {"jump", QUrl(), "Math.abs(document.getElementById('end').getBoundingClientRect().top) < 2"},
        {"send", QUrl(), "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Set up again for each case: the wait below ends as soon as the log holds anything, so an
        // entry of the case before would end it too early.
        desktop_->browserForWebLinks();
        click(c.id);
        if (!c.browserGets.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([] { return !desktop_->browserLog().isEmpty(); }, 10000));
            const QList<QByteArray> arguments = desktop_->browserLog().split('\n');
            // A single address followed by its newline splits into two pieces, the second one
            // empty.
            ASSERT_EQ(arguments.size(), 2);
            // The log may hold a plain path or a full address. Both are turned into a QUrl, with a
            // path taken as a local file, before they are compared.
            EXPECT_EQ(QUrl::fromUserInput(QString::fromUtf8(arguments[0]), QString(), QUrl::AssumeLocalFile),
                      c.browserGets);
            EXPECT_EQ(status(), "Shown in the browser.");
        } else {
            // Given the time a wrongly started browser needs to show.
            QTest::qWait(500);
            EXPECT_EQ(desktop_->browserLog(), "");
        }
        // Checked after each click, with or without a browser, since a link followed inside the
        // preview would change the path or the title.
        EXPECT_EQ(shownPath(), path("garden.html"));
        EXPECT_EQ(textOf("title"), "My garden");
        EXPECT_TRUE(js(QString::fromLatin1(c.thenTrue)).toBool()) << c.thenTrue;
    }
    EXPECT_EQ(desktop_->editorLog(), "");
}

TEST_F(PreviewTest, TheScrollPlaceSurvivesTenUpdatesOfALongPage)
{
    QByteArray page = "<html><body>\n";
    // Enough lines for the page to be much taller than the 20000 pixels it is scrolled to.
    for (int i = 0; i < 3000; ++i)
        page += "<p>Line " + QByteArray::number(i) + " of a long page</p>\n";
    page += "</body></html>\n";
    writeFile("long.html", page);
    previewOf("long.html");
    js(QStringLiteral("window.scrollTo(0, 20000)"));
    // The scroll happens in the engine's process, so the test waits until it is reported back
    // before it types.
    ASSERT_TRUE(QTest::qWaitFor([this] { return scrollY() == 20000; }, 5000));
    // Worked out once and used for each insertion: a letter put in here pushes the earlier ones to
    // the right, and the place itself stays valid. The edits are at the end of the page, below the
    // part on show, so the height above does not change.
    const qsizetype lastLine = editor()->text().lastIndexOf(QStringLiteral("</p>"));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        typeAndWait(lastLine, QStringLiteral("x"));
        EXPECT_EQ(scrollY(), 20000);
    }
    EXPECT_TRUE(js(QStringLiteral("document.body.lastElementChild.textContent")).toString().endsWith("xxxxxxxxxx"));
    // Under another name the page is at another address, where the engine
    // keeps no place of its own.
    find<QLineEdit>(QStringLiteral("filetext"))->setText(path("renamed.html"));
    typeAndWait(lastLine, QStringLiteral("y"));
    EXPECT_EQ(shownPath(), path("renamed.html"));
    EXPECT_EQ(scrollY(), 20000);
}

TEST_F(PreviewTest, TheJavaScriptSwitchStopsThePageScriptsAndIsKept)
{
    previewOf("garden.html");
    auto* scripts = find<QCheckBox>(QStringLiteral("previewscripts"));
    ASSERT_TRUE(scripts->isChecked());
    // The click on the switch has to bring an update by itself, with no typing, so the spy is in
    // place first.
    QSignalSpy spy(preview(), SIGNAL(updated(bool)));
    scripts->click();
    waitForUpdate(&spy);
    EXPECT_EQ(textOf("scripted"), "not run");
    // The lines end in a carriage return and a newline, so splitting at the newline leaves the
    // "\r" on the value. If the file had fewer lines, value() would give an empty array and the
    // check would fail without a crash.
    EXPECT_EQ(readBytes(path("tglm.ini")).split('\n').value(86), "#FALSE#\r");

    // A new start shows the switch as it was left.
    window.reset();
    // The old window is gone before the new one is made, so the state of the switch can come only
    // from what was stored.
    window = std::make_unique<MainWindow>();
    window->show();
    previewOf("garden.html");
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("previewscripts"))->isChecked());
    EXPECT_EQ(textOf("scripted"), "not run");
}

TEST_F(PreviewTest, AnotherPageOnScreenIsPreviewedAtOnce)
{
    writeFile("other.html", "<h1 id=\"title\">Other page</h1>\n");
    previewOf("garden.html");
    // The preview is not opened again; changing the page in the editor alone must bring the
    // update.
    QSignalSpy spy(preview(), SIGNAL(updated(bool)));
    window->openFiles({path("other.html")});
    waitForUpdate(&spy);
    EXPECT_EQ(textOf("title"), "Other page");
    EXPECT_EQ(shownPath(), path("other.html"));
}

TEST_F(PreviewTest, APageWithoutAFileFindsWhatItNamesInTheProgramDirectory)
{
    // Typed into the page of a fresh start, so there is no file whose directory could be used.
    QTest::keyClicks(editor(), QStringLiteral("<img id=\"pic\" src=\"images/pic.png\">"));
    action(QStringLiteral("preview"))->trigger();
    ASSERT_TRUE(view()) << qPrintable(note());
    waitForUpdate();
    // The page's address is the program directory itself, under which beforeStart has saved the
    // image.
    EXPECT_EQ(shownPath(), workDir());
    EXPECT_EQ(js(QStringLiteral("document.getElementById('pic').naturalWidth")).toInt(), 37);
}

TEST_F(PreviewTest, AnEngineProcessThatDiesIsSaidAndTypingStartsItAgain)
{
    previewOf("garden.html");
    const qint64 pid = view()->page()->renderProcessPid();
    ASSERT_GT(pid, 0);
    QSignalSpy spy(preview(), SIGNAL(updated(bool)));
    ::kill(pid_t(pid), SIGKILL);
    // The same signal reports the failure. waitForUpdate is not used because it would demand a
    // true flag.
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_TRUE(note().startsWith("The preview stopped")) << qPrintable(note());
    spy.clear();
    // Any edit is enough to bring the engine back. typeAndWait insists on a successful update, and
    // the note must be empty again after it.
    typeAndWait(editor()->text().indexOf(QStringLiteral("</h1>")), QStringLiteral("!"));
    EXPECT_EQ(textOf("title"), "My garden!");
    EXPECT_EQ(note(), "");
}

TEST_F(PreviewTest, AMissingEngineIsSaidInTheWindowAndTheEditorGoesOn)
{
    // The path is changed just while the preview opens and put back at once, so later tests find
    // their engine.
    const QByteArray old = qgetenv("QTWEBENGINEPROCESS_PATH");
    qputenv("QTWEBENGINEPROCESS_PATH", path("nowhere/QtWebEngineProcess").toUtf8());
    action(QStringLiteral("preview"))->trigger();
    qputenv("QTWEBENGINEPROCESS_PATH", old);
    // qgetenv gives an empty array for an unset variable too, and qputenv would then leave it set
    // but empty, so it is removed.
    if (old.isEmpty())
        qunsetenv("QTWEBENGINEPROCESS_PATH");
    ASSERT_TRUE(preview());
    EXPECT_TRUE(preview()->isVisible());
    // The window is there to carry the note, but it holds no engine view.
    EXPECT_EQ(view(), nullptr);
    EXPECT_TRUE(note().contains("QtWebEngineProcess is not installed"));
    QTest::keyClicks(editor(), QStringLiteral("still typing"));
    EXPECT_EQ(editor()->text(), "still typing");
}

}  // namespace

#else

// In a build without the preview both ways in are tried: the menu action does not exist, and
// Shift+F4 opens no window.
TEST_F(MainWindowTest, WithoutTheEngineThereIsNoPreview)
{
    EXPECT_EQ(action(QStringLiteral("preview")), nullptr);
    QTest::keyClick(editor(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("preview")), nullptr);
}

#endif
