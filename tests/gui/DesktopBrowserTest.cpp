// View in Browser on a desktop of the test's own (FakeDesktop), where this
// editor is the program for HTML files.
#include "core/app/DesktopBrowser.h"
#include "gui/MainWindowFixture.h"
#include "support/CaseName.h"
#include "support/FakeDesktop.h"

#include <QLabel>

namespace {

struct DesktopCase {
    const char* name;
    // The associations of the desktop's mimeapps.list, beside text/html.
    const char* associations;
    bool browserStarts;
};

const DesktopCase kDesktops[] = {
    {"https handler is the browser", "x-scheme-handler/https=fakebrowser.desktop\n", true},
    {"http handler is the browser", "x-scheme-handler/http=fakebrowser.desktop\n", true},
    {"no browser named", "", false},
    {"the editor named for web links",
     "x-scheme-handler/http=org.tagloom.Tagloom.desktop\n"
     "x-scheme-handler/https=org.tagloom.Tagloom.desktop\n",
     false},
    {"https is the editor and http the browser",
     "x-scheme-handler/https=org.tagloom.Tagloom.desktop\n"
     "x-scheme-handler/http=fakebrowser.desktop\n",
     true},
};

void PrintTo(const DesktopCase& c, std::ostream* os)
{
    *os << c.name;
}

// The desktop lives for the whole test program: GIO reads its folders once.
class DesktopBrowserWindow : public MainWindowTest,
                             public ::testing::WithParamInterface<DesktopCase> {
protected:
    static void SetUpTestSuite() { desktop_ = new FakeDesktop; }
    static void TearDownTestSuite()
    {
        delete desktop_;
        desktop_ = nullptr;
    }
    void beforeStart() override { desktop_->associate(GetParam().associations); }

    static FakeDesktop* desktop_;
};

FakeDesktop* DesktopBrowserWindow::desktop_ = nullptr;

TEST_P(DesktopBrowserWindow, F4StartsTheBrowserTheDesktopNamesAndNeverTheEditor)
{
    const DesktopCase& c = GetParam();
    writeFile("a.html", "<P>a</P>");
    window->openFiles({path("a.html")});
    QTest::keyClick(editor(), Qt::Key_F4);
    const QString status = window->findChild<QLabel*>(QStringLiteral("statusbar"))->text();
    if (c.browserStarts) {
        EXPECT_EQ(status, "Shown in the browser.");
        QTRY_VERIFY_WITH_TIMEOUT(!desktop_->browserLog().isEmpty(), 10000);
        // One argument, the file; GIO passes a local file's URL as its path,
        // as desktop entries allow for %u.
        const QList<QByteArray> arguments = desktop_->browserLog().split('\n');
        ASSERT_EQ(arguments.size(), 2);
        EXPECT_EQ(QUrl::fromUserInput(QString::fromUtf8(arguments[0]), QString(),
                                      QUrl::AssumeLocalFile),
                  QUrl::fromLocalFile(path("a.html")));
    } else {
        EXPECT_EQ(status, "No browser could be started.");
        // Nothing was started, so nothing can write later either; the wait
        // only gives a wrongly started program its chance to show.
        QTest::qWait(300);
        EXPECT_EQ(desktop_->browserLog(), "");
    }
    EXPECT_EQ(desktop_->editorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopBrowserWindow, ::testing::ValuesIn(kDesktops),
                         caseName<DesktopCase>);

}  // namespace
