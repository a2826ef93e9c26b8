#include "gui/preview/PreviewDialogs.h"

#include "core/settings/SettingsStore.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/ToolWindow.h"
#include "gui/editor/PageEditor.h"
#include "gui/preview/PreviewSource.h"
#include "gui/preview/PreviewWindow.h"

#include <QDir>
#include <QTimer>

#include <utility>

namespace {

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
            if (window_ && window_->isVisible())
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
            if (window_)
                window_->showScriptsOn(host_.settings().values().previewScriptsOn);
        });
    }

    void open()
    {
        if (!window_) {
            window_ = new PreviewWindow(&host_.hostWindow());
            window_->showScriptsOn(host_.settings().values().previewScriptsOn);
            connect(window_, &PreviewWindow::scriptsSwitched, this, [this](bool on) {
                host_.settings().values().previewScriptsOn = on;
                host_.saveSettings();
                window_->showScriptsOn(on);
            });
            connect(window_, &PreviewWindow::linkChosen, this,
                    [this](const QUrl& url) { host_.openInBrowser(url); });
            host_.registerToolWindow(window_);
        }
        const bool wasOpen = window_->isVisible();
        showToolWindow(window_);
        // The preview is to look at: the keyboard stays on the page.
        host_.hostWindow().activateWindow();
        if (PageEditor* page = host_.activeEditor())
            page->setFocus();
        if (window_->startEngine() && !wasOpen)
            show(!std::exchange(switchedAway_, false));
    }

private:
    // The page on screen as it is now; `samePage` keeps the preview's scroll place.
    void show(bool samePage)
    {
        PageEditor* page = host_.activeEditor();
        if (!window_ || !window_->isVisible() || !window_->engineRunning() || !page)
            return;
        // Relative addresses resolve from the page's folder; a page without
        // a file's from the program's.
        const QString name = host_.pageFileName();
        const QString path = name.isEmpty()
                                 ? host_.programDirectory()
                                 : QDir(host_.programDirectory()).absoluteFilePath(name);
        window_->update(previewUrlOf(path), page->text().toUtf8(), samePage);
    }

    DialogHost& host_;
    PreviewWindow* window_ = nullptr;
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
