#include "gui/preview/PreviewPage.h"

#include "gui/preview/PreviewSource.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

QUrl withoutFragment(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

// A page that a link opening a new window goes to: it only passes the
// link's address on, then goes.
class NewWindowLink : public QWebEnginePage {
public:
    NewWindowLink(QWebEngineProfile* profile, PreviewPage* from)
        : QWebEnginePage(profile, from), from_(from)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        if (!handed_) {
            handed_ = true;
            emit from_->linkChosen(outsideUrlOf(url));
        }
        deleteLater();
        return false;
    }

private:
    PreviewPage* from_;
    bool handed_ = false;
};

}  // namespace

PreviewPage::PreviewPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
    // Nothing the page asks for beyond being shown: no camera, places,
    // notifications, full screen or files of the person's choosing.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    // Scripts open no windows of their own accord.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
}

void PreviewPage::show(const QUrl& url)
{
    shown_ = url;
    load(url);
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // What the page's frames show is the page's own affair.
    if (!isMainFrame)
        return true;
    // A jump to a place in the page stays in the page.
    if (withoutFragment(url) == withoutFragment(shown_) && url.hasFragment())
        return true;
    if (type == NavigationTypeLinkClicked) {
        emit linkChosen(outsideUrlOf(url));
        return false;
    }
    // Only the preview's own loads, never a form sent, a script's redirect
    // or a step back in the history.
    return url == shown_ && (type == NavigationTypeTyped || type == NavigationTypeReload);
}

QWebEnginePage* PreviewPage::createWindow(WebWindowType)
{
    return new NewWindowLink(profile(), this);
}
