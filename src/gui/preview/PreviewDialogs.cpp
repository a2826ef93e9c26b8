#include "gui/preview/PreviewDialogs.h"

#include "core/settings/SettingsStore.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/ToolWindow.h"
#include "gui/editor/PageEditor.h"
#include "gui/preview/PreviewEngine.h"
#include "gui/preview/PreviewLoader.h"
#include "gui/preview/PreviewPane.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// Where the preview's pages are served: the page's own file, or, for a page
// without one, the folder (ending in a slash) its addresses resolve from.
QUrl previewUrlOf(const QString& path)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kPreviewScheme));
    url.setHost(QString::fromLatin1(kPreviewHost));
    url.setPath(path);
    return url;
}

// In place of the preview when its module cannot be loaded: why.
QWidget* noPreview(QWidget* parent, const QString& why)
{
    auto* window = new QWidget(parent, Qt::Window);
    window->setObjectName(QStringLiteral("preview"));
    window->setWindowTitle(QStringLiteral("Preview"));
    auto* note = new QLabel(why, window);
    note->setObjectName(QStringLiteral("previewnote"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(note);
    window->resize(400, 120);
    return window;
}

// The window and what keeps it following the page; lives as long as the
// main window.
class Preview : public QObject {
public:
    // How long typing must pause before the preview shows the page again.
    static constexpr int kPauseMs = 300;

    explicit Preview(DialogHost& host) : QObject(&host.hostWindow()), host_(host)
    {
        setObjectName(QStringLiteral("previewFollower"));
        pause_.setSingleShot(true);
        pause_.setInterval(kPauseMs);
        connect(&pause_, &QTimer::timeout, this, [this] { show(true); });
        // A keystroke only restarts the timer.
        host.onPageChanged([this] {
            if (pane_ && window_->isVisible())
                pause_.start();
        });
        host.onPageShown([this] {
            pause_.stop();
            if (window_ && window_->isVisible())
                show(false);
            else
                switchedAway_ = true;
        });
        host.settings().listen([this] {
            if (pane_)
                pane_->showScriptsOn(host_.settings().values().previewScriptsOn);
        });
    }

    void open()
    {
        if (!window_) {
            QString why;
            pane_ = makePreviewPane(&host_.hostWindow(), &why);
            if (pane_) {
                window_ = pane_->widget();
                pane_->showScriptsOn(host_.settings().values().previewScriptsOn);
                pane_->scriptsSwitched = [this](bool on) {
                    host_.settings().values().previewScriptsOn = on;
                    host_.saveSettings();
                    pane_->showScriptsOn(on);
                };
                pane_->linkChosen = [this](const QUrl& url) { host_.openInBrowser(url); };
            } else {
                window_ = noPreview(&host_.hostWindow(), why);
            }
            host_.registerToolWindow(window_);
        }
        const bool wasOpen = window_->isVisible();
        showToolWindow(window_);
        // The preview is to look at: the keyboard stays on the page.
        host_.hostWindow().activateWindow();
        if (PageEditor* page = host_.activeEditor())
            page->setFocus();
        if (pane_ && pane_->startEngine() && !wasOpen)
            show(!std::exchange(switchedAway_, false));
    }

private:
    // The page on screen as it is now; `samePage` keeps the preview's scroll place.
    void show(bool samePage)
    {
        PageEditor* page = host_.activeEditor();
        if (!pane_ || !window_->isVisible() || !pane_->engineRunning() || !page)
            return;
        // Relative addresses resolve from the page's folder; a page without
        // a file's from the program's.
        const QString name = host_.pageFileName();
        const QString path = name.isEmpty()
                                 ? host_.programDirectory()
                                 : QDir(host_.programDirectory()).absoluteFilePath(name);
        pane_->update(previewUrlOf(path), page->text().toUtf8(), samePage);
    }

    DialogHost& host_;
    PreviewPane* pane_ = nullptr;  // none when its module could not be loaded
    QWidget* window_ = nullptr;
    QTimer pause_;
    // Another page came on screen while the window was closed.
    bool switchedAway_ = false;
};

}  // namespace

void installPreview(DialogHost& host)
{
    auto* preview = new Preview(host);
    host.registerDialog(QStringLiteral("preview"), [preview](int) { preview->open(); });
}
