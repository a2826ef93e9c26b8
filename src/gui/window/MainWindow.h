#pragma once

#include "core/app/EditorCore.h"
#include "core/commands/CommandTable.h"
#include "core/screen/PageView.h"
#include "core/screen/SettingsView.h"
#include "core/session/Session.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/ToolWindowRoom.h"
#include "gui/window/GuiCommandView.h"

#include <QHash>
#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <QPointer>

#include <memory>
#include <vector>

class AboutBox;
class TypingCheck;
class FindDialog;
class ReplaceDialog;
class GuiPrompts;
class HelpWindow;
class PageCommands;
class PageEditor;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class SettingsStore;

// The editor window "Main": the toolbar frame with the page row, the two page
// controls in one place, the status panels, and the menus built from the
// command table. It shows the session and hands it the person's input.
// Dialogs see it only as their host.
class MainWindow : public QMainWindow,
                   public PageView,
                   public SettingsView,
                   public DialogHost,
                   public ToolWindowRoom {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return *session_; }
    EditorCore& core() { return session_->core(); }
    const EditorCore& core() const { return session_->core(); }
    PageCommands& pageCommands() { return session_->pages(); }
    PageEditor* activeEditor() const override { return active_; }
    QString workDirectory() const { return session_->workDirectory(); }

    // Files from outside (the command line, a drop) opened as Open opens a
    // file: the first into the page on screen, the others into free pages.
    void openFiles(const QStringList& names);
    // The page on screen in the desktop's browser.
    void viewInBrowser();
    // Where View in Browser hands its URL: the desktop's web browser
    // (DesktopBrowser::open) unless set; false when nothing was started.
    void setBrowser(std::function<bool(const QUrl&)> browser) { browser_ = std::move(browser); }

    // The close question for unsaved pages, then SaveSettings; false when the
    // user chose to keep the window.
    bool closeCheck() { return session_->close(); }

    // Asks whether to bring back the unsaved pages an editor that did not end
    // normally left here, once the window is shown.
    void offerRecovery() { session_->offerRecovery(); }
    // A signal asks the editor to end (see Session::endForSignal).
    void endForSignal() { session_->endForSignal(); }
    bool ending() const { return session_->ending(); }
    // Windows hidden while the main window is minimised (the table builder,
    // the custom toolbox).
    void hideWhenMinimised(QWidget* window) { minimiseHidden_.append(window); }

    // DialogHost
    QWidget& hostWindow() override { return *this; }
    QString selectedText() const override;
    void insertPair(const QString& left, const QString& right, Snapshot snapshot) override;
    void takeSnapshot() override;
    bool netscapeTags() const override;
    TagOptions& preferences() override;
    SettingsStore& settings() override { return session_->settings(); }
    bool saveSettings() override { return session_->saveSettings(); }
    void loadSettings() override { session_->loadSettings(); }
    QString programDirectory() const override { return session_->programDirectory(); }
    QString pageFileName() const override;
    // The Custom menu's writing helps, as the settings hold them, on both page controls.
    void applyWritingHelps();
    bool openInBrowser(const QUrl& url) override;
    void registerDialog(const QString& item, DialogHandler handler) override;
    void registerToolWindow(QWidget* window) override { hideWhenMinimised(window); }
    void onPageShown(std::function<void()> listener) override
    {
        pageShownListeners_.push_back(std::move(listener));
    }
    void onPageChanged(std::function<void()> listener) override
    {
        pageChangedListeners_.push_back(std::move(listener));
    }
    HelpWindow* helpWindow() const { return help_; }

    // ToolWindowRoom
    QRect commandArea() const override;
    QRect pageArea() const override;

    // PageView
    void showPageNumber(int page) override;
    void showFileName(const QString& name) override;
    void setUnsavedMark(bool on) override;
    using PageView::setStatus;
    void setStatus(const QString& text, const QString& reason) override;
    QString status() const override;
    void setPageSize(qint64 size) override;

    // SettingsView
    void showSwitch(const QString& item, bool on) override;
    void showEditorFont(const std::optional<QString>& family, const std::optional<double>& points,
                        const std::optional<bool>& bold) override;
    void showColouring(bool on) override;
    void showLayout() override { arrange(); }
    void showRecentFiles(const std::array<QString, 6>& recent) override;
    void placeWindow(const WindowPlace& wanted) override;
    WindowPlace windowPlace() const override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildWidgets();
    void buildPageRow();
    void buildStatusPanels();
    void connectEditor(PageEditor* editor);
    // What the action of a command runs; bound once, as the action is made.
    std::function<void()> handlerFor(const CommandRow& command);
    std::function<void()> runnerFor(const CommandRow& command);
    // A toolbar button released with another mouse button than the left.
    void openButtonDialog(const CommandRow& command);
    void runFileCommand(FileCommand command, int index);
    void runWindowCommand(WindowCommand command);
    void openDialog(const QString& item, int preset);
    void showFind();
    void findNext();
    void findPrevious();
    // The keys of the scheme chosen in Preferences, on every command.
    void applyKeys(KeyScheme scheme);
    void showReplace();
    bool checked(const char* item) const;
    void setChecked(const char* item, bool on);
    // The encoding lists of Document > Encoding mark the page's own.
    void markEncodingLists();
    void toggleWordWrap();
    void clipboard(WindowCommand command);
    void showHelp();
    void showAbout();
    void installHints();
    void enableRecentEntries();
    void arrange();
    // The window's outer size in twips: the client plus the frame's borders and caption.
    QSize outerSizeTwips() const;
    // Opened once the drop is over, so that no question holds up the program it came from.
    void openDropped(const QStringList& files);
    void pageBoxEnter();

    // What the message panel said last, for its tool tip.
    QStringList history_;
    // The panel's text as the commands worded it, without the reason beside it.
    QString statusText_;
    std::unique_ptr<GuiPrompts> prompts_;
    std::unique_ptr<Session> session_;
    std::function<bool(const QUrl&)> browser_;
    FindDialog* find_ = nullptr;
    ReplaceDialog* replace_ = nullptr;
    GuiCommandView view_;
    QWidget* client_ = nullptr;
    QFrame* frame_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QScrollBar* pageScroll_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLineEdit* fileText_ = nullptr;
    QCheckBox* leftTag_ = nullptr;
    QCheckBox* rightTag_ = nullptr;
    PageEditor* noScroll_ = nullptr;
    PageEditor* scroll_ = nullptr;
    PageEditor* active_ = nullptr;
    QLabel* hintPanel_ = nullptr;
    QLabel* messagePanel_ = nullptr;
    QLabel* sizePanel_ = nullptr;
    QHash<QString, DialogHandler> dialogs_;
    AboutBox* about_ = nullptr;
    HelpWindow* help_ = nullptr;
    QList<QPointer<QWidget>> minimiseHidden_;
    TypingCheck* typingCheck_ = nullptr;
    std::vector<std::function<void()>> pageShownListeners_;
    std::vector<std::function<void()>> pageChangedListeners_;
    // The browser View in Browser and the preview's links go to.
    bool startBrowser(const QUrl& url);
    // The hint panel shows a finding's message, which goes when the caret
    // and the pointer leave it.
    bool findingHint_ = false;
    KeyScheme keys_ = KeyScheme::AsDesigned;
    void showFindingHint(const Finding* finding);
};
