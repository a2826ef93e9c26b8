// The entry of the preview's module: the engine's parts checked and its
// scheme registered before it first starts, then the window.
#include "gui/preview/PreviewEngine.h"
#include "gui/preview/PreviewPane.h"
#include "gui/preview/PreviewWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QWebEngineUrlScheme>

namespace {

bool anyFile(const QStringList& candidates)
{
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return true;
    }
    return false;
}

// Why the engine cannot start here, or empty when it can. The engine ends
// the program when its helper program or its resources are missing.
QString engineMissing()
{
    // Where the engine looks, in its order: a path in its variable replaces the rest.
    const QString appDir = QCoreApplication::applicationDirPath();
    QStringList process;
    if (qEnvironmentVariableIsEmpty("QTWEBENGINEPROCESS_PATH"))
        process = {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                       QStringLiteral("/QtWebEngineProcess"),
                   appDir + QStringLiteral("/QtWebEngineProcess")};
    else
        process = {qEnvironmentVariable("QTWEBENGINEPROCESS_PATH")};
    if (!anyFile(process))
        return QStringLiteral("The preview cannot start: the browser engine's program "
                              "QtWebEngineProcess is not installed (Debian: apt-get install "
                              "libqt6webenginecore6-bin).");
    const QString pak = QStringLiteral("/qtwebengine_resources.pak");
    QStringList resources;
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_RESOURCES_PATH")) {
        const QString data = QLibraryInfo::path(QLibraryInfo::DataPath);
        resources = {data + QStringLiteral("/resources") + pak, data + pak, appDir + pak};
    } else {
        resources = {qEnvironmentVariable("QTWEBENGINE_RESOURCES_PATH") + pak};
    }
    if (!anyFile(resources))
        return QStringLiteral("The preview cannot start: the browser engine's resources are not "
                              "installed (Debian: apt-get install libqt6webengine6-data).");
    return {};
}

// Once, before the engine first starts: later it is too late.
void registerScheme()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(kPreviewScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        // A page and the files beside it, as a page opened from disk is: only
        // local content may load them, and they may load local files.
        scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                        QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
        // The engine describes its set-up on the terminal each time it starts.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
        return true;
    }();
    (void)registered;
}

}  // namespace

extern "C" Q_DECL_EXPORT PreviewPane* tagloomPreviewPane(QWidget* parent)
{
    registerScheme();
    return new PreviewWindow(parent, engineMissing);
}
