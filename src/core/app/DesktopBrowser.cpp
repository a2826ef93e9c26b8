/*
 * Starts a web browser for a link by asking the desktop's command line tools for a desktop file id
 * and handing that file to GIO. The questions are asked in order, an id that leads back to this
 * editor is passed over, and the first launch that succeeds ends the search. Nothing is kept
 * between calls, and the caller waits while a tool runs.
 */
#include "core/app/DesktopBrowser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// GIO reads desktop files as the desktop does (Exec quoting, field codes,
// TryExec) and starts them; its headers use Qt's "signals" as a name.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")

#include <memory>

namespace {

// In milliseconds and for one question; open() asks up to three in turn.
constexpr int kAskMs = 5000;

// The first line a desktop tool prints, or nothing when it is missing, fails
// or takes too long.
QString askDesktop(const QString& tool, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess process;
    // A tool that reads its input meets the end at once instead of waiting for it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(tool, arguments);
    // Also false when the tool could not be started; the kill then does nothing.
    if (!process.waitForFinished(kAskMs)) {
        process.kill();
        // A QProcess must not be destroyed while its process still runs, so the killed one is
        // waited for.
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

}  // namespace

namespace DesktopBrowser {

bool startsThisEditor(const QString& id, const QString& commandLine, const QString& thisProgram)
{
    if (id == QLatin1String("org.tagloom.Tagloom.desktop"))
        return true;
    // Links are followed, so two names of one executable compare equal. A file that does not exist
    // gives an empty path, which the test below must not take for a match.
    const QString self = QFileInfo(thisProgram).canonicalFilePath();
    const QStringList words = QProcess::splitCommand(commandLine);
    // Each word counts, not only the first: in "env LANG=C /usr/bin/tagloom %U" the third one
    // gives the editor away.
    for (const QString& word : words) {
        const QString name = QFileInfo(word).fileName();
        if (name == QLatin1String("tagloom") || name == QLatin1String("tagloom-desktop"))
            return true;
        const QString found = QStandardPaths::findExecutable(word);
        if (!self.isEmpty() && !found.isEmpty() && QFileInfo(found).canonicalFilePath() == self)
            return true;
    }
    return false;
}

bool open(const QUrl& url)
{
    // Asked one at a time: the first browser started ends the search.
    const QString settings = QStringLiteral("xdg-settings");
    const QString mime = QStringLiteral("xdg-mime");
    const QString query = QStringLiteral("query");
    const QString byDefault = QStringLiteral("default");
    const std::pair<QString, QStringList> questions[] = {
        {settings, {QStringLiteral("get"), QStringLiteral("default-web-browser")}},
        {mime, {query, byDefault, QStringLiteral("x-scheme-handler/https")}},
        {mime, {query, byDefault, QStringLiteral("x-scheme-handler/http")}},
    };
    const QString self = QCoreApplication::applicationFilePath();
    const QByteArray uri = url.toEncoded();
    QStringList tried;
    for (const auto& [tool, arguments] : questions) {
        const QString id = askDesktop(tool, arguments);
        // An empty answer fails the first test. An id already tried was refused or did not start,
        // and one browser often answers more than one of the questions.
        if (!id.endsWith(QLatin1String(".desktop")) || tried.contains(id))
            continue;
        tried.append(id);
        std::unique_ptr<GDesktopAppInfo, Unref> info(
            g_desktop_app_info_new(id.toUtf8().constData()));
        if (!info)
            continue;
        GAppInfo* app = G_APP_INFO(info.get());
        const char* commandLine = g_app_info_get_commandline(app);
        // Without a command line only the id can tell.
        if (startsThisEditor(id, commandLine ? QString::fromUtf8(commandLine) : QString(), self))
            continue;
        // A list of one on the stack: GIO only reads it, and `uri` outlives the call.
        GList uris{const_cast<char*>(uri.constData()), nullptr, nullptr};
        GError* error = nullptr;
        if (g_app_info_launch_uris(app, &uris, nullptr, &error))
            return true;
        g_clear_error(&error);
    }
    return false;
}

}  // namespace DesktopBrowser
