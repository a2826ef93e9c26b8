// View in Browser on a desktop of the test's own: temporary XDG folders where
// this editor is the program for HTML files, a fake browser and a fake
// editor on PATH that log what they are started with.
#include "core/app/DesktopBrowser.h"
#include "gui/MainWindowFixture.h"
#include "support/CaseName.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

void writeText(const QString& name, const QByteArray& text, bool program = false)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(name);
    file.write(text);
    file.close();
    if (program)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

QByteArray readLog(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
// The fake browser claims no web links by type, so that only mimeapps.list
// names it (xdg-mime would otherwise offer any program claiming them).
class DesktopBrowserWindow : public MainWindowTest,
                             public ::testing::WithParamInterface<DesktopCase> {
protected:
    static void SetUpTestSuite()
    {
        desktop_ = new QTemporaryDir;
        const QString root = desktop_->path();
        for (const char* dir : {"/data/applications", "/config", "/bin", "/empty"})
            QDir().mkpath(root + QLatin1String(dir));
        const auto logger = [](const QString& log) {
            return "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log.toUtf8() + "'\n";
        };
        writeText(root + "/bin/fakebrowser", logger(root + "/browser.log"), true);
        writeText(root + "/bin/tagloom-desktop", logger(root + "/editor.log"), true);
        const auto entry = [](const char* name, const char* exec, const char* types) {
            return QByteArray("[Desktop Entry]\nType=Application\nName=") + name +
                   "\nExec=" + exec + "\nMimeType=" + types + "\n";
        };
        const QString apps = root + "/data/applications/";
        writeText(apps + "fakebrowser.desktop",
                  entry("Fake Browser", "fakebrowser %u", "text/html;"));
        writeText(apps + "org.tagloom.Tagloom.desktop",
                  entry("Tagloom", "tagloom-desktop %F", "text/html;"));

        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "BROWSER"})
            qunsetenv(name);
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        qputenv("XDG_DATA_DIRS", (root + "/empty").toUtf8());
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root + "/empty").toUtf8());
        qputenv("PATH", (root + "/bin:").toUtf8() + qgetenv("PATH"));
    }
    static void TearDownTestSuite()
    {
        delete desktop_;
        desktop_ = nullptr;
    }
    void beforeStart() override
    {
        const QString root = desktop_->path();
        QFile::remove(root + "/browser.log");
        QFile::remove(root + "/editor.log");
        writeText(root + "/config/mimeapps.list",
                  QByteArray("[Default Applications]\ntext/html=org.tagloom.Tagloom.desktop\n") +
                      GetParam().associations);
    }
    static QString log(const char* name) { return desktop_->path() + "/" + name; }

    static QTemporaryDir* desktop_;
};

QTemporaryDir* DesktopBrowserWindow::desktop_ = nullptr;

TEST_P(DesktopBrowserWindow, F4StartsTheBrowserTheDesktopNamesAndNeverTheEditor)
{
    const DesktopCase& c = GetParam();
    writeFile("a.html", "<P>a</P>");
    window->openFiles({path("a.html")});
    QTest::keyClick(editor(), Qt::Key_F4);
    const QString status = window->findChild<QLabel*>(QStringLiteral("statusbar"))->text();
    if (c.browserStarts) {
        EXPECT_EQ(status, "Shown in the browser.");
        QTRY_VERIFY_WITH_TIMEOUT(!readLog(log("browser.log")).isEmpty(), 10000);
        // One argument, the file; GIO passes a local file's URL as its path,
        // as desktop entries allow for %u.
        const QList<QByteArray> arguments = readLog(log("browser.log")).split('\n');
        ASSERT_EQ(arguments.size(), 2);
        EXPECT_EQ(QUrl::fromUserInput(QString::fromUtf8(arguments[0]), QString(),
                                      QUrl::AssumeLocalFile),
                  QUrl::fromLocalFile(path("a.html")));
    } else {
        EXPECT_EQ(status, "No browser could be started.");
        // Nothing was started, so nothing can write later either; the wait
        // only gives a wrongly started program its chance to show.
        QTest::qWait(300);
        EXPECT_EQ(readLog(log("browser.log")), "");
    }
    EXPECT_EQ(readLog(log("editor.log")), "");
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopBrowserWindow, ::testing::ValuesIn(kDesktops),
                         caseName<DesktopCase>);

}  // namespace
