#pragma once

#include "core/app/EditorCore.h"
#include "core/commands/CommandTable.h"
#include "core/io/FileNotices.h"
#include "core/screen/PageView.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/window/GuiCommandView.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>

#include <functional>
#include <QPointer>

#include <memory>

class AboutBox;
class BrowserView;
class FindDialog;
class ReplaceDialog;
class Search;
class GuiPrompts;
class HelpWindow;
class LeftPages;
class PageCommands;
class PageEditor;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class SettingsStore;
class WorkDirectory;

// The editor window "Main": the toolbar frame with the page row, the two page
// controls in one place, the status panels, and the menus built from the
// command table. Dialogs see it only as their host.
class MainWindow : public QMainWindow, public PageView, public DialogHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorCore& core() { return *core_; }
    PageCommands& pageCommands() { return *pages_; }
    PageEditor* activeEditor() const override { return active_; }
    QString workDirectory() const;

    // Files from outside (the command line, a drop) opened as Open opens a
    // file: the first into the page on screen, the others into free pages.
    void openFiles(const QStringList& names);
    // The page on screen in the desktop's browser.
    void viewInBrowser();

    // The close question for unsaved pages, then SaveSettings; false when the
    // user chose to keep the window.
    bool closeCheck();

    // Asks whether to bring back the unsaved pages an editor that did not end
    // normally left here, once the window is shown.
    void offerRecovery();
    // A signal asks the editor to end: the settings are written and the pages
    // kept for the next start to offer; nothing is asked.
    void endForSignal();
    bool ending() const { return ending_; }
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
    SettingsStore& settings() override { return *settings_; }
    bool saveSettings() override;
    void loadSettings() override;
    QString programDirectory() const override { return programDirectory_; }
    void registerDialog(const QString& item, DialogHandler handler) override;
    void registerToolWindow(QWidget* window) override { hideWhenMinimised(window); }
    HelpWindow* helpWindow() const { return help_; }

    // PageView
    void showPageNumber(int page) override;
    QString fileNameBox() const override;
    void setFileNameBox(const QString& name) override;
    void setUnsavedMark(bool on) override;
    void setStatus(const QString& text) override;
    QString status() const override;
    void setPageSize(qint64 size) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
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
    // A toolbar button released with another mouse button than the left.
    void openButtonDialog(const CommandRow& command);
    void runFileCommand(FileCommand command, int index);
    void runWindowCommand(WindowCommand command);
    void openDialog(const QString& item, int preset);
    void showFind();
    void findNext();
    void showReplace();
    bool checked(const char* item) const;
    void setChecked(const char* item, bool on);
    void toggleWordWrap();
    void clipboard(WindowCommand command);
    void showHelp();
    void showAbout();
    void installHints();
    void showRecentCaptions();
    void enableRecentEntries();
    // Shows the settings record on the window: captions, font, check marks.
    void showSettings();
    void applyEditorFont();
    // Colour Tags on both page controls.
    void applyColouring(bool on);
    void arrange();
    // The window's outer size in twips: the client plus the frame's borders and caption.
    QSize outerSizeTwips() const;
    void applyPlacement();
    // Opened once the drop is over, so that no question holds up the program it came from.
    void openDropped(const QStringList& files);
    void pageBoxEnter();
    // Something a recovery would need changed: kept once typing pauses.
    void pagesChanged();
    void keepWhenQuiet();
    void keepPages();

    QString programDirectory_;
    // Said once the window can show them; outlives everything that says them.
    FileNotices notices_;
    std::unique_ptr<WorkDirectory> work_;
    std::unique_ptr<LeftPages> left_;
    // What the message panel said last, for its tool tip.
    QStringList history_;
    std::unique_ptr<EditorCore> core_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<GuiPrompts> prompts_;
    std::unique_ptr<PageCommands> pages_;
    std::unique_ptr<Search> search_;
    std::unique_ptr<BrowserView> browser_;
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
    QTimer* keepTimer_ = nullptr;
    QElapsedTimer firstChange_;
    bool changedSinceTick_ = false;
    // The pages stay on disk for the next start (a signal, a logout without questions).
    bool keepPages_ = false;
    bool ending_ = false;
};
