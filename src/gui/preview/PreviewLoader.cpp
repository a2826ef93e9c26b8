#include "gui/preview/PreviewLoader.h"

#include "gui/preview/PreviewPane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// Beside the program as installed (bin/ and lib/<multiarch>/tagloom/ under
// one prefix), or in the build tree, where the programs lie one folder
// deeper or not at all.
QStringList modulePlaces()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString module = QStringLiteral(TAGLOOM_MODULE_DIR "/tagloom-preview.so");
    return {QDir::cleanPath(dir + QStringLiteral("/../") + module), dir + QLatin1Char('/') + module};
}

}  // namespace

PreviewPane* makePreviewPane(QWidget* parent, QString* why)
{
    static PreviewPaneMaker make = nullptr;
    if (!make) {
        QString failure = QStringLiteral("%1 is not installed").arg(modulePlaces().constFirst());
        for (const QString& place : modulePlaces()) {
            if (!QFileInfo(place).isFile())
                continue;
            // Never unloaded: the engine cannot be started twice in a run.
            QLibrary module(place);
            make = reinterpret_cast<PreviewPaneMaker>(module.resolve(kPreviewPaneMaker));
            if (make)
                break;
            failure = module.errorString();
        }
        if (!make) {
            *why = QStringLiteral("The preview cannot start: its module could not be loaded (%1).")
                       .arg(failure);
            return nullptr;
        }
    }
    return make(parent);
}
