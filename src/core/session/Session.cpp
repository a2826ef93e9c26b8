#include "core/session/Session.h"

#include "core/app/EditorCore.h"
#include "core/pages/BrowserView.h"
#include "core/pages/LeftPages.h"
#include "core/pages/PageCommands.h"
#include "core/pages/WorkDirectory.h"
#include "core/screen/PageView.h"
#include "core/screen/Prompts.h"
#include "core/screen/SettingsView.h"
#include "core/search/Search.h"
#include "core/session/KeepClock.h"
#include "core/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTimer>

Session::Session(const QString& programDirectory, PageView& pageView, SettingsView& settingsView,
                 Prompts& prompts)
    : programDirectory_(programDirectory), pageView_(pageView), settingsView_(settingsView),
      prompts_(prompts)
{
    // Another editor running here keeps its pages here; this one then keeps its own apart.
    work_ = std::make_unique<WorkDirectory>(programDirectory_);
    // What an editor that did not end normally left is put aside before any file is written.
    left_ = std::make_unique<LeftPages>(programDirectory_, *work_, &notices_);
    // Copies for the browser that an editor which did not end normally left.
    BrowserView::removeAbandoned();
    if (work_->foreignLock())
        notices_.foreign(QStringLiteral("tglm.lock"),
                         QStringLiteral("pages kept in a folder of their own"));
    settings_ = std::make_unique<SettingsStore>(programDirectory_);
    settings_->setNotices(&notices_);
    core_ = std::make_unique<EditorCore>(work_->path(), settings_->values());
    core_->undoFiles().setNotices(&notices_);
    pages_ = std::make_unique<PageCommands>(*core_, pageView_, prompts_,
                                            settings_->values().recentFiles, programDirectory_,
                                            work_->path());
    pages_->setNotices(&notices_);
    pages_->setWorkDirectory(work_.get());
    pages_->setSaveSettings([this] { saveSettings(); });
    pages_->setRecentChanged(
        [this] { settingsView_.showRecentFiles(settings_->values().recentFiles); });
    search_ = std::make_unique<Search>(*core_, pageView_);
    setClock(std::make_unique<TimerClock>());
    // First of what follows the settings: what the dialogs show of them comes after.
    settings_->listen([this] { showSettings(); });
}

Session::~Session()
{
    // Ended normally: nothing is left to offer at the next start.
    if (!keepPages_)
        pages_->removeKeptPages();
    // A scratch file that could not be read stays for a later start, with its folder.
    work_->keepOnExit(keepPages_ || pages_->pages().anyKeptUnread());
}

QString Session::workDirectory() const
{
    return pages_->workDirectory();
}

void Session::setClock(std::unique_ptr<KeepClock> clock)
{
    if (clock_)
        clock_->cancel();
    clock_ = std::move(clock);
    clock_->due = [this] { keepWhenQuiet(); };
    changedSinceTick_ = false;
}

void Session::start()
{
    // The switches read from the file are shown without toggling or saving.
    loadSettings();
    core_->showInitialState();
    core_->updateCommandState();
    const Settings& s = settings_->values();
    settingsView_.placeWindow({s.windowLeft, s.windowTop, s.windowWidth, s.windowHeight});
    pages_->clearAllPages();
    // From here on a change is kept for recovery (the start itself changes nothing).
    pages_->setPagesChanged([this] { pagesChanged(); });
    if (work_->inMemory())
        notices_.once(QStringLiteral("memory"),
                      QStringLiteral("No room for a folder of this editor's own: pages and undo "
                                     "are kept in memory only."));
}

void Session::setNoticeSink(std::function<void(const QString&)> sink)
{
    // After the command that met the file has set its own status text, and
    // after the files of the command line have opened.
    notices_.setSink([this, sink = std::move(sink)](const QString& text) {
        QTimer::singleShot(0, this, [sink, text] { sink(text); });
    });
}

void Session::pagesChanged()
{
    // Runs on every keystroke: no clock is read and no wake-up set here.
    changedSinceTick_ = true;
    if (!clock_->waiting()) {
        changedSinceTick_ = false;
        firstChange_ = clock_->now();
        clock_->wakeAfter(kQuietMs);
    }
}

void Session::keepWhenQuiet()
{
    // Still changing within the last tick: wait one more, up to the longest wait.
    if (changedSinceTick_ && clock_->now() - firstChange_ < kLongestMs) {
        changedSinceTick_ = false;
        clock_->wakeAfter(kQuietMs);
        return;
    }
    changedSinceTick_ = false;
    pages_->keepForRecovery();
}

void Session::keepPages()
{
    clock_->cancel();
    keepPages_ = pages_->pages().firstUnsaved() != 0;
    if (keepPages_)
        pages_->keepForRecovery();
}

void Session::openFiles(const QStringList& names)
{
    pages_->openFiles(names);
}

void Session::offerRecovery()
{
    const int show = left_->offer(prompts_, *pages_, pageView_, [this] { return ending_; });
    if (show == 0)
        return;
    // The switch clears the message panel: the list of pages is shown again.
    const QString recovered = pageView_.status();
    pages_->switchPage(show);
    pageView_.setStatus(recovered);
}

void Session::viewInBrowser(const std::function<bool(const QString&)>& open)
{
    if (!browser_)
        browser_ = std::make_unique<BrowserView>();
    const std::optional<BrowserView::Shown> shown =
        browser_->fileFor(*pages_, *core_->activeEditor(), pages_->fileName());
    if (!shown) {
        pageView_.setStatus(QStringLiteral("Could not write a copy of the page for the browser."));
        return;
    }
    if (!open(shown->path)) {
        pageView_.setStatus(QStringLiteral("No browser could be started."));
        return;
    }
    pageView_.setStatus(shown->copy ? QStringLiteral("A copy shown in the browser: relative "
                                                     "links may fail.")
                                    : QStringLiteral("Shown in the browser."));
}

void Session::replace(const ReplaceFields& fields)
{
    search_->replace(fields, [this] {
        switch (prompts_.yesNoCancel(QStringLiteral("Replace Text"),
                                     QStringLiteral("Do you want to replace this text?"))) {
        case Prompts::Answer::Yes: return ReplaceAnswer::Yes;
        case Prompts::Answer::No: return ReplaceAnswer::No;
        case Prompts::Answer::Cancel: break;
        }
        return ReplaceAnswer::Cancel;
    });
}

void Session::setSwitch(Switch which, bool on)
{
    Settings& s = settings_->values();
    switch (which) {
    case Switch::Toolbar:
        s.toolbarOn = on;
        settingsView_.showLayout();
        break;
    case Switch::NetscapeTags:
        core_->setNetscapeTagsOn(on);
        core_->setNetscapeCommands(on);
        break;
    case Switch::AutoHelp:
        s.autoHelpOn = on;
        settingsView_.showLayout();
        break;
    case Switch::ColourTags:
        s.colourTagsOn = on;
        settingsView_.showColouring(on);
        break;
    case Switch::CheckAsIType:
        s.checkAsTypedOn = on;
        break;
    case Switch::CloseTags:
        s.closeTagsOn = on;
        break;
    case Switch::CompleteNames:
        s.completeNamesOn = on;
        break;
    case Switch::LineNumbers:
        s.lineNumbersOn = on;
        break;
    }
    saveSettings();
}

void Session::loadSettings()
{
    if (!settings_->load() && settings_->missing())
        pageView_.setStatus(QStringLiteral("Error - tglm.ini not found"),
                            settings_->lastRead().about(settings_->path()));
}

void Session::showSettings()
{
    const Settings& s = settings_->values();
    // Until a settings file is read or the list changes, the entries keep
    // their built-in captions.
    if (settings_->everRead())
        settingsView_.showRecentFiles(s.recentFiles);
    // A value the controls cannot take leaves that part of the font as it was.
    std::optional<QString> family;
    if (s.editorFontName && !s.editorFontName->isEmpty())
        family = s.editorFontName;
    std::optional<double> points;
    if (s.editorFontSize && *s.editorFontSize > 0 && *s.editorFontSize < 1000)
        points = s.editorFontSize;
    std::optional<bool> bold;
    if (s.editorFontBold)
        bold = *s.editorFontBold != 0;
    settingsView_.showEditorFont(family, points, bold);
    // The check marks show the switches; the layout follows them when the
    // window is next arranged (at start-up, once it is placed).
    settingsView_.showSwitch(QStringLiteral("toolbar"), s.toolbarOn);
    settingsView_.showSwitch(QStringLiteral("netscapetags"), s.netscapeTagsOn);
    settingsView_.showSwitch(QStringLiteral("autohelp"), s.autoHelpOn);
    settingsView_.showSwitch(QStringLiteral("colourtags"), s.colourTagsOn);
    settingsView_.showSwitch(QStringLiteral("checkasitype"), s.checkAsTypedOn);
    settingsView_.showSwitch(QStringLiteral("closetags"), s.closeTagsOn);
    settingsView_.showSwitch(QStringLiteral("completenames"), s.completeNamesOn);
    settingsView_.showSwitch(QStringLiteral("linenumbers"), s.lineNumbersOn);
    // The same value, but the commands' shown state is found again.
    core_->setNetscapeTagsOn(s.netscapeTagsOn);
    settingsView_.showColouring(s.colourTagsOn);
}

bool Session::saveSettings()
{
    Settings& s = settings_->values();
    const WindowPlace place = settingsView_.windowPlace();
    s.windowWidth = place.width;
    s.windowHeight = place.height;
    s.windowTop = place.top;
    s.windowLeft = place.left;
    // A failed write is not reported; the old file stays whole. A write
    // takes in what another editor added to the lists meanwhile.
    const RecentList before = s.recentFiles;
    const bool written = settings_->save();
    if (written && s.recentFiles != before)
        settingsView_.showRecentFiles(s.recentFiles);
    return written;
}

bool Session::close()
{
    if (!pages_->confirmUnsavedPages())
        return false;
    keepPages_ = false;
    saveSettings();
    return true;
}

void Session::endForSignal()
{
    if (ending_)
        return;
    ending_ = true;
    keepPages();
    saveSettings();
    QCoreApplication::exit(0);
}

bool Session::logout(bool canAsk, const std::function<void()>& release)
{
    if (pages_->pages().firstUnsaved() != 0) {
        if (!canAsk) {
            // Nobody to ask: the unsaved pages wait for the next start.
            keepPages();
            saveSettings();
            return true;
        }
        const bool ok = pages_->confirmUnsavedPages();
        release();
        if (!ok)
            return false;
    }
    keepPages_ = false;
    saveSettings();
    return true;
}
