#pragma once

#include "core/io/FileNotices.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class BrowserView;
class EditorCore;
class KeepClock;
class LeftPages;
class PageCommands;
class PageView;
struct ReplaceFields;
class Prompts;
class Search;
class SettingsStore;
class SettingsView;
class WorkDirectory;

// One run of the editor without its window: the directory it keeps its pages
// in, the pages an earlier run left, the settings, the page commands, the
// keeping of changed pages for recovery, and every way a run ends. The window
// builds it, shows what it says and hands it the person's input.
class Session : public QObject {
    Q_OBJECT
public:
    // Files are kept in `programDirectory`; nothing is shown until start().
    Session(const QString& programDirectory, PageView& pageView, SettingsView& settingsView,
            Prompts& prompts);
    // The end of a run: a normal one removes the kept pages, one ended by a
    // signal or a logout without questions leaves them for the next start.
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The settings are read and shown, every page emptied; from here on a
    // change is kept for recovery. The page controls are set on the core first.
    void start();

    EditorCore& core() { return *core_; }
    const EditorCore& core() const { return *core_; }
    PageCommands& pages() { return *pages_; }
    Search& search() { return *search_; }
    SettingsStore& settings() { return *settings_; }
    FileNotices& notices() { return notices_; }
    QString programDirectory() const { return programDirectory_; }
    // Where the scratch, index and undo files are ("" when in memory).
    QString workDirectory() const;

    // The clock the keeping for recovery runs on; the event loop's by default.
    void setClock(std::unique_ptr<KeepClock> clock);
    // The page on screen reaches its scratch file once the changes pause for
    // a tick (at the latest this long after the first change).
    static constexpr int kQuietMs = 1000;
    static constexpr int kLongestMs = 15000;

    // Where notices are said; until set, they wait.
    void setNoticeSink(std::function<void(const QString&)> sink);

    // Files from outside (the command line, a drop), opened as Open opens a
    // file: the first into the page on screen, the others into free pages.
    void openFiles(const QStringList& names);
    // Asks whether to bring back the pages a run that did not end normally
    // left, and shows the first page brought back.
    void offerRecovery();
    // The page on screen in the desktop's browser; `open` starts the browser
    // on a file and says whether it did.
    void viewInBrowser(const std::function<bool(const QString& path)>& open);
    // A replace run, asking at each match when the fields say so.
    void replace(const ReplaceFields& fields);

    // The switches of the Custom menu that the settings file keeps.
    enum class Switch {
        Toolbar,
        NetscapeTags,
        AutoHelp,
        ColourTags,
        CheckAsIType,
        CloseTags,
        CompleteNames,
        LineNumbers,
    };
    void setSwitch(Switch which, bool on);

    // Reads tglm.ini over the record and shows it; says when there is none.
    void loadSettings();
    // Writes tglm.ini with the window's place; false when it could not be.
    bool saveSettings();

    // The window is closing: the question for unsaved pages, then the
    // settings are written; false when the person keeps the window.
    bool close();
    // A signal asks the run to end: the settings are written and the pages
    // kept for the next start; nothing is asked, the event loop ends.
    void endForSignal();
    bool ending() const { return ending_; }
    // The desktop logs out. `canAsk`: the person may be asked, once
    // `release` lets the desktop go on. False: the logout is to be cancelled.
    bool logout(bool canAsk, const std::function<void()>& release);

private:
    // Something a recovery would need changed: kept once changes pause.
    void pagesChanged();
    void keepWhenQuiet();
    // The pages stay for the next start, written now (nothing to keep when
    // every page is saved: the end is then a normal one).
    void keepPages();
    void showSettings();

    QString programDirectory_;
    PageView& pageView_;
    SettingsView& settingsView_;
    Prompts& prompts_;
    // Said once the window can show them; outlives everything that says them.
    FileNotices notices_;
    std::unique_ptr<WorkDirectory> work_;
    std::unique_ptr<LeftPages> left_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<EditorCore> core_;
    std::unique_ptr<PageCommands> pages_;
    std::unique_ptr<Search> search_;
    std::unique_ptr<BrowserView> browser_;
    std::unique_ptr<KeepClock> clock_;
    qint64 firstChange_ = 0;
    bool changedSinceTick_ = false;
    bool keepPages_ = false;
    bool ending_ = false;
};
