/*
 * Builds a top-level window filled by one text browser, and on request turns it to the contents
 * page in the program's resources and brings the window forward.
 */
#include "gui/window/HelpWindow.h"

#include "gui/widgets/AppIcon.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Qt::Window makes it a separate window although its parent still owns it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpwindow"));
    setWindowTitle(QStringLiteral("Tagloom Help"));
    setWindowIcon(appIcon());
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helptext"));
    browser_->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::showContents()
{
    browser_->setSource(QUrl(QStringLiteral("qrc:/help/tglm.html")));
    browser_->scrollToAnchor(QString());
    show();
    raise();
    activateWindow();
}
