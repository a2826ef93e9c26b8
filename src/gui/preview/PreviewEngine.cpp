#include "gui/preview/PreviewEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QWebEngineUrlScheme>

#include <unistd.h>

namespace {

bool anyFile(const QStringList& candidates)
{
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return true;
    }
    return false;
}

}  // namespace

void preparePreviewEngine()
{
    QWebEngineUrlScheme scheme(kPreviewScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // A page and the files beside it, as a page opened from disk is: only
    // local content may load them, and they may load local files.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                    QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's sandbox will not run as root and ends the program instead.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QString previewEngineMissing()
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
