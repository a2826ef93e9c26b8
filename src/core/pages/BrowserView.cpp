#include "core/pages/BrowserView.h"

#include "core/pages/DocumentCodec.h"
#include "core/pages/PageCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

BrowserView::BrowserView() = default;
BrowserView::~BrowserView() = default;

std::optional<BrowserView::Shown> BrowserView::fileFor(PageCommands& pages,
                                                        const EditSurface& page,
                                                        const QString& fileName)
{
    if (pages.showsFileAsOnDisk())
        return Shown{fileName, false};
    if (!copies_) {
        // Made by the toolkit for this user alone (mode 0700), in the system's temporary folder.
        copies_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                  QStringLiteral("/tagloom-view-XXXXXX"));
        if (!copies_->isValid()) {
            copies_.reset();
            return std::nullopt;
        }
    }
    // One folder a page, so that two pages of the same name do not meet.
    const int number = pages.currentPage();
    const QString folder = copies_->filePath(QString::number(number));
    if (!QDir().mkpath(folder))
        return std::nullopt;
    QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("page%1.html").arg(number);
    const QString path = folder + QLatin1Char('/') + name;
    // The bytes a save would write, so the browser reads the page's own encoding.
    DocumentFormat format = pages.pages().format(number);
    if (!writeDocument(path, page, format))
        return std::nullopt;
    return Shown{path, true};
}

QString BrowserView::folder() const
{
    return copies_ ? copies_->path() : QString();
}
