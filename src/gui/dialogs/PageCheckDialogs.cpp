/*
 * Connects three parts: the host, which knows the page on screen and the settings, a CheckRunner
 * that does the checking, and the window that shows the findings. check() sends the page's text
 * and options to the runner, and its finished signal brings the findings back to the window. The
 * window is made on the first run(), so the callbacks set up earlier test for it. Pages above
 * kLargeCheckedPage are checked only when asked for.
 */
#include "gui/dialogs/PageCheckDialogs.h"

#include "core/check/CheckRunner.h"
#include "core/settings/SettingsStore.h"
#include "core/text/LinePlaces.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/PageCheckWindow.h"
#include "gui/dialogs/ToolWindow.h"
#include "gui/editor/PageEditor.h"

namespace {

// The window and its runner; lives as long as the main window.
class PageCheck : public QObject {
public:
    explicit PageCheck(DialogHost& host) : QObject(&host.hostWindow()), host_(host)
    {
        setObjectName(QStringLiteral("pageCheck"));
        connect(&runner_, &CheckRunner::finished, this, [this](const QList<Finding>& findings) {
            if (window_)
                window_->showFindings(findings);
        });
        // The rows are always the page on screen's: another page shown is
        // checked at once, or, when large, only on command.
        host.onPageShown([this] { followPage(); });
        // Settings read anew (Customize's Load) show in the window.
        host.settings().listen([this] {
            if (window_)
                window_->showOptions(host_.settings().values().pageCheck);
        });
    }

    void run()
    {
        if (!window_) {
            window_ = new PageCheckWindow(&host_.hostWindow());
            connect(window_, &PageCheckWindow::placeChosen, this, &PageCheck::goTo);
            connect(window_, &PageCheckWindow::checkAgain, this, &PageCheck::check);
            connect(window_, &PageCheckWindow::stop, this, [this] {
                runner_.stop();
                window_->showStopped();
            });
            connect(window_, &PageCheckWindow::optionsChanged, this, [this] {
                host_.settings().values().pageCheck = window_->options();
                host_.saveSettings();
                // A large page is checked only on command.
                if (host_.activeEditor() && host_.activeEditor()->pageSize() <= kLargeCheckedPage)
                    check();
            });
            // Setting the controls from here does not come back as optionsChanged, so nothing is
            // saved or checked because of it.
            window_->showOptions(host_.settings().values().pageCheck);
            host_.registerToolWindow(window_);
        }
        showToolWindow(window_);
        check();
    }

private:
    void followPage()
    {
        if (!window_ || !window_->isVisible())
            return;
        if (host_.activeEditor() && host_.activeEditor()->pageSize() <= kLargeCheckedPage) {
            check();
        } else {
            // Ends a check of the page shown before, whose findings would not belong to this one.
            runner_.stop();
            window_->showUnchecked(
                QStringLiteral("This page is large: Check Again checks it, which may take a moment."));
        }
    }

    void check()
    {
        PageEditor* page = host_.activeEditor();
        if (!page)
            return;
        // A page of exactly kLargeCheckedPage is not large, in step with the <= tests elsewhere.
        window_->showRunning(page->pageSize() > kLargeCheckedPage
                                 ? QStringLiteral("This page is large: the check may take a moment.")
                                 : QString());
        // Started after showRunning(), so the findings come later and clear the progress bar.
        runner_.start(page->text(), host_.settings().values().pageCheck);
    }

    // The caret at a finding's place, the keyboard back on the page.
    void goTo(int line, int column)
    {
        PageEditor* page = host_.activeEditor();
        if (!page)
            return;
        // The line and column come from the last check, but the place is looked up in the page as
        // it is now.
        page->setSelStart(placeOf(*page, line, column));
        // The findings are in a window of their own, so the main window has to be active before
        // focus on the page brings the keyboard there.
        host_.hostWindow().activateWindow();
        page->setFocus();
    }

    DialogHost& host_;
    CheckRunner runner_;
    PageCheckWindow* window_ = nullptr;
};

}  // namespace

void installPageCheck(DialogHost& host)
{
    auto* check = new PageCheck(host);
    host.registerDialog(QStringLiteral("checkpage"), [check](int) { check->run(); });
}
