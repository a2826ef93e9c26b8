#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A desktop of the test's own: temporary XDG folders where this editor is the
// program for HTML files, a fake browser and a fake editor on PATH that log
// the arguments they are started with, one a line. It must live as long as
// the test program uses it: GIO reads its folders once. The fake browser
// claims no web links by type, so that only mimeapps.list names it
// (xdg-mime would otherwise offer any program claiming them).
class FakeDesktop {
public:
    FakeDesktop()
    {
        const QString root = dir_.path();
        for (const char* d : {"/data/applications", "/config", "/bin", "/empty"})
            QDir().mkpath(root + QLatin1String(d));
        const auto logger = [](const QString& log) {
            return "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log.toUtf8() + "'\n";
        };
        write(root + "/bin/fakebrowser", logger(root + "/browser.log"), true);
        write(root + "/bin/tagloom-desktop", logger(root + "/editor.log"), true);
        const auto entry = [](const char* name, const char* exec, const char* types) {
            return QByteArray("[Desktop Entry]\nType=Application\nName=") + name +
                   "\nExec=" + exec + "\nMimeType=" + types + "\n";
        };
        const QString apps = root + "/data/applications/";
        write(apps + "fakebrowser.desktop", entry("Fake Browser", "fakebrowser %u", "text/html;"));
        write(apps + "org.tagloom.Tagloom.desktop",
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

    // The desktop's associations beside text/html, which is this editor's;
    // the logs start empty.
    void associate(const QByteArray& associations)
    {
        QFile::remove(dir_.path() + "/browser.log");
        QFile::remove(dir_.path() + "/editor.log");
        write(dir_.path() + "/config/mimeapps.list",
              "[Default Applications]\ntext/html=org.tagloom.Tagloom.desktop\n" + associations);
    }
    // The fake browser is the desktop's browser for web links.
    void browserForWebLinks() { associate("x-scheme-handler/https=fakebrowser.desktop\n"); }

    QByteArray browserLog() const { return read(dir_.path() + "/browser.log"); }
    QByteArray editorLog() const { return read(dir_.path() + "/editor.log"); }

private:
    static void write(const QString& name, const QByteArray& text, bool program = false)
    {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(name));
        file.write(text);
        file.close();
        if (program)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    static QByteArray read(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};
