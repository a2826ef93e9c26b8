#include "gui/window/MainWindow.h"

#include "core/commands/Hints.h"
#include "core/layout/MainLayout.h"
#include "core/layout/ScreenFit.h"
#include "core/pages/BrowserView.h"
#include "core/pages/LeftPages.h"
#include "core/pages/PageCommands.h"
#include "core/pages/RecentFiles.h"
#include "core/pages/WorkDirectory.h"
#include "core/search/Search.h"
#include "core/settings/SettingsStore.h"
#include "core/text/LinePlaces.h"
#include "gui/dialogs/AboutBox.h"
#include "gui/dialogs/BuilderDialogs.h"
#include "gui/dialogs/CustomisationDialogs.h"
#include "gui/dialogs/ElementDialogs.h"
#include "gui/dialogs/FindDialog.h"
#include "gui/dialogs/ReplaceDialog.h"
#include "gui/dialogs/ToolWindow.h"
#include "gui/editor/FileDrop.h"
#include "gui/editor/PageEditor.h"
#include "gui/widgets/AppIcon.h"
#include "gui/window/GuiPrompts.h"
#include "gui/window/HelpWindow.h"
#include "gui/window/MenuBuilder.h"
#include "gui/window/Toolbar.h"
#include "gui/window/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QUrl>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

#include <algorithm>
#include <cmath>

namespace {
// What the window's frame adds around the client area, in pixels: the borders
// and the caption. The menu bar is measured.
constexpr int kFrameWidthPx = 8;
constexpr int kCaptionHeightPx = 26;
// Stored geometry beyond this many twips (about 170 m) is no place on any screen.
constexpr double kFarTwips = 1e7;

// The page on screen reaches its scratch file one to two ticks after the
// typing stops, and at the latest this long after the first change.
constexpr int kQuietMs = 1000;
constexpr int kLongestMs = 15000;

void greyBackground(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    w->setPalette(p);
}

QLabel* panel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(4);
    return label;
}
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Tagloom"));
    setWindowIcon(appIcon());

    // Settings, template, scratch and undo files live in the directory the
    // program starts in.
    programDirectory_ = QDir::currentPath();
    if (!programDirectory_.endsWith(QLatin1Char('/')))
        programDirectory_ += QLatin1Char('/');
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
    prompts_ = std::make_unique<GuiPrompts>(this);
    pages_ = std::make_unique<PageCommands>(*core_, *this, *prompts_,
                                            settings_->values().recentFiles, programDirectory_,
                                            work_->path());
    pages_->setNotices(&notices_);
    pages_->setWorkDirectory(work_.get());
    pages_->setSaveSettings([this] { saveSettings(); });
    pages_->setRecentChanged([this] { showRecentCaptions(); });
    keepTimer_ = new QTimer(this);
    keepTimer_->setSingleShot(true);
    connect(keepTimer_, &QTimer::timeout, this, [this] { keepWhenQuiet(); });
    search_ = std::make_unique<Search>(*core_, *this);

    buildWidgets();
    // First of what follows the settings: the custom tag captions come after.
    settings_->listen([this] { showSettings(); });
    active_ = noScroll_;
    core_->setActiveEditor(active_);
    core_->setGuardSurface(noScroll_);
    core_->setView(&view_);

    registerDialog(QStringLiteral("find"), [this](int) { showFind(); });
    registerDialog(QStringLiteral("SSCommand5"), [this](int) { showFind(); });
    registerDialog(QStringLiteral("replace"), [this](int) { showReplace(); });
    installElementDialogs(*this);
    installBuilderDialogs(*this);
    installCustomisation(*this, showToolWindow);

    // The switches read from the file are applied without toggling or saving:
    // the layout reads them when the window is arranged below.
    loadSettings();
    core_->showInitialState();
    core_->updateCommandState();
    {
        const Twips twips = Twips::forWidget(this);
        setMinimumSize(twips.toPixels(kMinWindowWidth) - kFrameWidthPx,
                       twips.toPixels(kMinWindowHeight) - kCaptionHeightPx);
    }
    applyPlacement();
    arrange();
    pages_->clearAllPages();
    // From here on a change is kept for recovery (the start itself changes nothing).
    pages_->setPagesChanged([this] { pagesChanged(); });
    if (work_->inMemory())
        notices_.once(QStringLiteral("memory"),
                      QStringLiteral("No room for a folder of this editor's own: pages and undo "
                                     "are kept in memory only."));
    // After the command that met the file has set its own status text, and
    // after the files of the command line have opened.
    notices_.setSink([this](const QString& text) {
        QMetaObject::invokeMethod(this, [this, text] { setStatus(text); }, Qt::QueuedConnection);
    });
    active_->setFocus();
    connect(fileText_, &QLineEdit::textEdited, this, [this] { pagesChanged(); });
    // Files dropped anywhere on the window are opened, on the name box too.
    setAcceptDrops(true);
    fileText_->installEventFilter(this);

#ifndef QT_NO_SESSIONMANAGER
    // Logging out of the desktop closes the window too.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (pages_->pages().firstUnsaved() != 0) {
            if (!manager.allowsInteraction()) {
                // Nobody to ask: the unsaved pages wait for the next start.
                keepPages();
                saveSettings();
                return;
            }
            const bool ok = pages_->confirmUnsavedPages();
            manager.release();
            if (!ok) {
                manager.cancel();
                return;
            }
        }
        keepPages_ = false;
        saveSettings();
    });
#endif
}

MainWindow::~MainWindow()
{
    // Ended normally: nothing is left to offer at the next start.
    if (!keepPages_)
        pages_->removeKeptPages();
    work_->keepOnExit(keepPages_);
}

void MainWindow::pagesChanged()
{
    // Runs on every keystroke: no clock is read and no timer restarted here.
    changedSinceTick_ = true;
    if (!keepTimer_->isActive()) {
        changedSinceTick_ = false;
        firstChange_.start();
        keepTimer_->start(kQuietMs);
    }
}

void MainWindow::keepWhenQuiet()
{
    // Still typing within the last tick: wait one more, up to the longest wait.
    if (changedSinceTick_ && firstChange_.elapsed() < kLongestMs) {
        changedSinceTick_ = false;
        keepTimer_->start(kQuietMs);
        return;
    }
    changedSinceTick_ = false;
    pages_->keepForRecovery();
}

void MainWindow::keepPages()
{
    keepTimer_->stop();
    // With every page saved there is nothing to offer: the end is a normal one.
    keepPages_ = pages_->pages().firstUnsaved() != 0;
    if (keepPages_)
        pages_->keepForRecovery();
}

void MainWindow::offerRecovery()
{
    const int show = left_->offer(*prompts_, *pages_, *this, [this] { return ending_; });
    if (show == 0)
        return;
    // The switch clears the message panel: the list of pages is shown again.
    const QString recovered = status();
    pageScroll_->setValue(show);
    setStatus(recovered);
}

void MainWindow::endForSignal()
{
    if (ending_)
        return;
    ending_ = true;
    keepPages();
    saveSettings();
    QCoreApplication::exit(0);
}

void MainWindow::buildWidgets()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    const Twips twips = Twips::forWidget(this);

    frame_ = new QFrame(client_);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame_->setGeometry(twips.toPixels(120, 0, 8292, 1575));
    buildPageRow();

    leftTag_ = new QCheckBox(QStringLiteral("Left"), frame_);
    leftTag_->setObjectName(QStringLiteral("lefttag"));
    leftTag_->setGeometry(twips.toPixels(6720, 240, 615, 255));
    leftTag_->setFocusPolicy(Qt::NoFocus);
    rightTag_ = new QCheckBox(QStringLiteral("Right"), frame_);
    rightTag_->setObjectName(QStringLiteral("righttag"));
    rightTag_->setGeometry(twips.toPixels(7440, 240, 735, 255));
    rightTag_->setFocusPolicy(Qt::NoFocus);
    view_.add(leftTag_->objectName(), leftTag_);
    view_.add(rightTag_->objectName(), rightTag_);
    connect(leftTag_, &QCheckBox::clicked, this,
            [this](bool ticked) { core_->inserter().clickLeft(ticked); });
    connect(rightTag_, &QCheckBox::clicked, this,
            [this](bool ticked) { core_->inserter().clickRight(ticked); });

    // The menu entries' actions first: the toolbar's twins show and trigger them.
    const CommandHandlerFor handlers = [this](const CommandRow& c) { return handlerFor(c); };
    buildMenuBar(menuBar(), view_, handlers);
    buildToolbarButtons(frame_, view_, handlers,
                        [this](const CommandRow& c) { openButtonDialog(c); });
    saveButton_ = frame_->findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    if (auto* view = frame_->findChild<QPushButton*>(QStringLiteral("SSCommand6")))
        view->setToolTip(QStringLiteral("The page in the desktop's browser: its file when it is "
                                        "saved, else a temporary copy, where relative links "
                                        "may fail"));

    noScroll_ = new PageEditor(QStringLiteral("textnoscroll"), true, client_);
    scroll_ = new PageEditor(QStringLiteral("textscroll"), false, client_);
    scroll_->hide();
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    for (PageEditor* editor : {noScroll_, scroll_}) {
        editor->setFont(font);
        connectEditor(editor);
    }
    buildStatusPanels();

    setChecked("wordwrap", true);
    setChecked("toolbar", true);
    setChecked("netscapetags", true);
    setChecked("autohelp", true);
    setChecked("colourtags", true);
    installHints();
    if (auto* file = qobject_cast<QMenu*>(view_.object(QStringLiteral("Filemenuitem"))))
        connect(file, &QMenu::aboutToShow, this, [this] { enableRecentEntries(); });

    // The page controls must not take the keys of the window's commands.
    QSet<int> keys;
    for (QAction* action : findChildren<QAction*>()) {
        for (const QKeySequence& seq : action->shortcuts()) {
            if (seq.count() == 1)
                keys.insert(seq[0].toCombined());
        }
    }
    noScroll_->setCommandKeys(keys);
    scroll_->setCommandKeys(keys);
}

void MainWindow::buildPageRow()
{
    const Twips twips = Twips::forWidget(this);
    auto* pageLabel = new QLabel(QStringLiteral("Page"), frame_);
    pageLabel->setObjectName(QStringLiteral("Label1"));
    pageLabel->setGeometry(twips.toPixels(120, 240, 495, 255));

    pageBox_ = new QLineEdit(QStringLiteral("1"), frame_);
    pageBox_->setObjectName(QStringLiteral("page"));
    pageBox_->setReadOnly(true);
    pageBox_->setAlignment(Qt::AlignCenter);
    pageBox_->setGeometry(twips.toPixels(600, 240, 375, 285));
    greyBackground(pageBox_);
    pageBox_->installEventFilter(this);

    pageScroll_ = new QScrollBar(Qt::Horizontal, frame_);
    pageScroll_->setObjectName(QStringLiteral("HScroll1"));
    pageScroll_->setRange(1, 100);
    pageScroll_->setSingleStep(1);
    pageScroll_->setPageStep(5);
    pageScroll_->setValue(1);
    pageScroll_->setGeometry(twips.toPixels(1080, 240, 1335, 255));
    connect(pageScroll_, &QScrollBar::valueChanged, this,
            [this](int page) { pages_->switchPage(page); });

    fileLabel_ = new QLabel(QStringLiteral("Filename"), frame_);
    fileLabel_->setObjectName(QStringLiteral("l1"));
    fileLabel_->setGeometry(twips.toPixels(2520, 240, 735, 255));

    fileText_ = new QLineEdit(frame_);
    fileText_->setObjectName(QStringLiteral("filetext"));
    fileText_->setGeometry(twips.toPixels(3240, 240, 3372, 288));
    greyBackground(fileText_);
}

void MainWindow::buildStatusPanels()
{
    hintPanel_ = panel(QStringLiteral("leftstatus"), client_);
    messagePanel_ = panel(QStringLiteral("statusbar"), client_);
    // The product name until the first message or change.
    messagePanel_->setText(QStringLiteral("Tagloom"));
    sizePanel_ = panel(QStringLiteral("Rightstatus"), client_);
    // Its tool tip says where the caret is.
    sizePanel_->installEventFilter(this);
}

void MainWindow::installHints()
{
    QList<QWidget*> controls = frame_->findChildren<QWidget*>();
    controls << frame_ << hintPanel_ << messagePanel_ << sizePanel_;
    for (QWidget* w : controls) {
        if (!hintFor(w->objectName()))
            continue;  // leaves the hint alone: no pointer tracking at all
        w->setMouseTracking(true);
        // The frame behind a button must not clear the button's hint.
        if (w != frame_)
            w->setAttribute(Qt::WA_NoMousePropagation);
        w->installEventFilter(this);
    }
    // A menu entry with a hint shows it while the pointer is on it.
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        const std::optional<QString> hint = hintFor(action->objectName());
        if (hint && !hint->isEmpty())
            connect(action, &QAction::hovered, hintPanel_,
                    [this, text = *hint] { hintPanel_->setText(text); });
    }
}

void MainWindow::connectEditor(PageEditor* editor)
{
    editor->onChange = [this] { pages_->markPageChanged(); };
    editor->onMouseMove = [this] { hintPanel_->setText(QString()); };
    editor->onFilesDropped = [this](const QStringList& files) { openDropped(files); };
    editor->onSelChange = [this, editor] {
        if (editor == active_)
            core_->updateCommandState();
    };
}

std::function<void()> MainWindow::handlerFor(const CommandRow& command)
{
    switch (command.action) {
    case CommandAction::File:
        return [this, id = command.file, index = command.index] { runFileCommand(id, index); };
    case CommandAction::Window:
        return [this, id = command.window] { runWindowCommand(id); };
    case CommandAction::Dialog:
        return [this, item = command.item] { openDialog(item, 0); };
    default:
        // Tags, undo, repeat and bullet shapes: the core runs them by their kind.
        return [this, row = &command] { core_->runCommand(*row); };
    }
}

bool MainWindow::checked(const char* item) const
{
    auto* a = qobject_cast<QAction*>(view_.object(QString::fromLatin1(item)));
    return a && a->isChecked();
}

void MainWindow::setChecked(const char* item, bool on)
{
    view_.setChecked(QString::fromLatin1(item), on);
}

void MainWindow::runWindowCommand(WindowCommand command)
{
    // The switches' check marks have already been inverted by the menu.
    switch (command) {
    case WindowCommand::WordWrap:
        toggleWordWrap();
        return;
    case WindowCommand::Toolbar:
        settings_->values().toolbarOn = checked("toolbar");
        arrange();
        saveSettings();
        return;
    case WindowCommand::NetscapeTags: {
        const bool on = checked("netscapetags");
        core_->setNetscapeTagsOn(on);
        core_->setNetscapeCommands(on);
        saveSettings();
        return;
    }
    case WindowCommand::AutoHelp:
        settings_->values().autoHelpOn = checked("autohelp");
        arrange();
        saveSettings();
        return;
    case WindowCommand::ColourTags:
        settings_->values().colourTagsOn = checked("colourtags");
        applyColouring(settings_->values().colourTagsOn);
        saveSettings();
        return;
    case WindowCommand::Cut:
    case WindowCommand::Copy:
    case WindowCommand::Paste:
        clipboard(command);
        return;
    case WindowCommand::StripTags:
        search_->stripTags();
        return;
    case WindowCommand::FindNext:
        findNext();
        return;
    case WindowCommand::HelpContents:
        showHelp();
        return;
    case WindowCommand::ViewInBrowser:
        viewInBrowser();
        return;
    case WindowCommand::About:
        showAbout();
        return;
    case WindowCommand::Close:
        close();
        return;
    }
}

void MainWindow::toggleWordWrap()
{
    const bool wrap = checked("wordwrap");
    PageEditor* from = wrap ? scroll_ : noScroll_;
    PageEditor* to = wrap ? noScroll_ : scroll_;
    // Copied through the text, so the page counts as changed.
    to->setText(from->text());
    to->setSelStart(from->selStart());
    to->setSelLength(from->selLength());
    to->show();
    from->hide();
    active_ = to;
    core_->setActiveEditor(to);
}

namespace {
template <typename Box>
void clipboardOn(Box* box, WindowCommand command)
{
    if (command == WindowCommand::Cut)
        box->cut();
    else if (command == WindowCommand::Copy)
        box->copy();
    else
        box->paste();
}
}

void MainWindow::clipboard(WindowCommand command)
{
    // The control with the keyboard focus does the work: the page or a text box.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        clipboardOn(line, command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        clipboardOn(plain, command);
    else if (auto* rich = qobject_cast<QTextEdit*>(focus))
        clipboardOn(rich, command);
}

void MainWindow::openFiles(const QStringList& names)
{
    pages_->openFiles(names);
    active_->setFocus();
}

void MainWindow::openDropped(const QStringList& files)
{
    QTimer::singleShot(0, this, [this, files] { openFiles(files); });
}

void MainWindow::viewInBrowser()
{
    if (!browser_)
        browser_ = std::make_unique<BrowserView>();
    const std::optional<BrowserView::Shown> shown =
        browser_->fileFor(*pages_, *active_, fileNameBox());
    if (!shown) {
        setStatus(QStringLiteral("Could not write a copy of the page for the browser."));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(shown->path))) {
        setStatus(QStringLiteral("No browser could be started."));
        return;
    }
    setStatus(shown->copy ? QStringLiteral("A copy shown in the browser: relative links "
                                           "may fail.")
                          : QStringLiteral("Shown in the browser."));
}

void MainWindow::showFind()
{
    if (!find_)
        find_ = new FindDialog(this);
    if (find_->exec() == QDialog::Accepted)
        search_->runFind(find_->fields());
}

void MainWindow::findNext()
{
    // Before any text to find was entered, Find Next asks for one.
    if (!find_ || !search_->findNext(find_->fields()))
        showFind();
}

void MainWindow::showReplace()
{
    if (!replace_)
        replace_ = new ReplaceDialog(this);
    if (replace_->exec() != QDialog::Accepted)
        return;
    search_->replace(replace_->fields(), [this] {
        const int answer = prompts_->yesNoCancel(QStringLiteral("Replace Text"),
                                                 QStringLiteral("Do you want to replace this text?"));
        return answer > 0 ? ReplaceAnswer::Yes : answer == 0 ? ReplaceAnswer::No
                                                              : ReplaceAnswer::Cancel;
    });
}

void MainWindow::showHelp()
{
    if (!help_)
        help_ = new HelpWindow(this);
    help_->showContents();
}

void MainWindow::showAbout()
{
    if (!about_)
        about_ = new AboutBox(this);
    about_->exec();
}

bool MainWindow::closeCheck()
{
    if (!pages_->confirmUnsavedPages())
        return false;
    keepPages_ = false;
    saveSettings();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!closeCheck()) {
        event->ignore();
        return;
    }
    event->accept();
    // Every other window goes with the main one.
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        for (const QPointer<QWidget>& w : minimiseHidden_) {
            if (w)
                w->hide();
        }
    }
}

void MainWindow::openButtonDialog(const CommandRow& command)
{
    // "H1".."H6" preset the heading dialog's size.
    const QString& name = command.parent.isEmpty() ? command.item : command.twin;
    const int preset = command.parent.isEmpty() ? command.index : 0;
    openDialog(name, preset);
}

QString MainWindow::selectedText() const
{
    return active_->selText();
}

void MainWindow::insertPair(const QString& left, const QString& right, Snapshot snapshot)
{
    core_->inserter().insertTags(left, right,
                                 snapshot == Snapshot::Take ? TagInserter::Snapshot::Take
                                                            : TagInserter::Snapshot::AlreadyTaken);
}

void MainWindow::takeSnapshot()
{
    core_->undoFiles().saveUndoState(*active_);
}

bool MainWindow::netscapeTags() const
{
    return core_->netscapeTagsOn();
}

TagOptions& MainWindow::preferences()
{
    return core_->options();
}

void MainWindow::registerDialog(const QString& item, DialogHandler handler)
{
    dialogs_.insert(item, std::move(handler));
}

void MainWindow::openDialog(const QString& item, int preset)
{
    const auto it = dialogs_.constFind(item);
    if (it != dialogs_.constEnd())
        (*it)(preset);
}

void MainWindow::runFileCommand(FileCommand command, int index)
{
    PageCommands& p = *pages_;
    switch (command) {
    case FileCommand::Open: p.open(); return;
    case FileCommand::Save: p.save(); return;
    case FileCommand::SaveAs: p.saveAs(); return;
    case FileCommand::SaveAsTemplate: p.saveAsTemplate(); return;
    case FileCommand::StandardTemplate: p.standardTemplate(); return;
    case FileCommand::ClearPage: p.clearPage(); return;
    case FileCommand::ClearAllPages: p.clearAllPages(); return;
    case FileCommand::OpenRecent: p.openRecent(index); return;
    }
}

void MainWindow::showRecentCaptions()
{
    const RecentList& recent = settings_->values().recentFiles;
    for (int i = 1; i <= int(recent.size()); ++i) {
        if (auto* a = qobject_cast<QAction*>(view_.object(QStringLiteral("old_%1").arg(i))))
            a->setText(recentCaption(i, recent[i - 1]));
    }
}

void MainWindow::enableRecentEntries()
{
    const RecentList& recent = settings_->values().recentFiles;
    for (int i = 1; i <= int(recent.size()); ++i)
        view_.setEnabled(QStringLiteral("old_%1").arg(i), !recent[i - 1].isEmpty());
}

void MainWindow::loadSettings()
{
    if (!settings_->load() && settings_->missing())
        setStatus(QStringLiteral("Error - tglm.ini not found"));
}

void MainWindow::showSettings()
{
    const Settings& s = settings_->values();
    // Until a settings file is read or the list changes, the entries keep
    // their built-in captions.
    if (settings_->everRead())
        showRecentCaptions();
    applyEditorFont();
    // The check marks show the switches; the layout follows them when the
    // window is next arranged (at start-up, once it is placed).
    setChecked("toolbar", s.toolbarOn);
    setChecked("netscapetags", s.netscapeTagsOn);
    setChecked("autohelp", s.autoHelpOn);
    setChecked("colourtags", s.colourTagsOn);
    // The same value, but the commands' shown state is found again.
    core_->setNetscapeTagsOn(s.netscapeTagsOn);
    applyColouring(s.colourTagsOn);
}

void MainWindow::applyColouring(bool on)
{
    // The hidden control too, which Word Wrap may show next; a control that
    // is already so is left alone, as switching colours its page anew.
    for (PageEditor* editor : {noScroll_, scroll_}) {
        if (editor->colouring() != on)
            editor->setColouring(on);
    }
}

void MainWindow::applyEditorFont()
{
    const Settings& s = settings_->values();
    for (PageEditor* editor : {scroll_, noScroll_}) {
        QFont font = editor->font();
        // A value the control cannot take leaves that attribute as it was.
        if (s.editorFontName && !s.editorFontName->isEmpty())
            font.setFamily(*s.editorFontName);
        if (s.editorFontSize && *s.editorFontSize > 0 && *s.editorFontSize < 1000)
            font.setPointSizeF(*s.editorFontSize);
        if (s.editorFontBold)
            font.setBold(*s.editorFontBold != 0);
        editor->setFont(font);
    }
    active_ ? active_->refresh() : noScroll_->refresh();
}

bool MainWindow::saveSettings()
{
    Settings& s = settings_->values();
    const Twips twips = Twips::forWidget(this);
    const QSize outer = outerSizeTwips();
    s.windowWidth = outer.width();
    s.windowHeight = outer.height();
    s.windowTop = twips.fromPixels(pos().y());
    s.windowLeft = twips.fromPixels(pos().x());
    // A failed write is not reported; the old file stays whole. A write
    // takes in what another editor added to the lists meanwhile.
    const RecentList before = s.recentFiles;
    const bool written = settings_->save();
    if (written && s.recentFiles != before)
        showRecentCaptions();
    return written;
}

void MainWindow::applyPlacement()
{
    const Settings& s = settings_->values();
    const Twips twips = Twips::forWidget(this);
    // Whatever the file holds, the window lands on a screen, whole.
    auto px = [&](const std::optional<double>& v) {
        const double t = v && std::isfinite(*v) ? std::clamp(*v, -kFarTwips, kFarTwips) : 0.0;
        return twips.toPixels(int(std::lround(t)));
    };
    const QRect wanted(px(s.windowLeft), px(s.windowTop), px(s.windowWidth), px(s.windowHeight));
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    const QSize frame(kFrameWidthPx, kCaptionHeightPx);
    const QRect placed = fitOnScreen(wanted, areas, minimumSize() + frame);
    resize(placed.size() - frame);
    move(placed.topLeft());
}

QSize MainWindow::outerSizeTwips() const
{
    const Twips twips = Twips::forWidget(this);
    return QSize(twips.fromPixels(width() + kFrameWidthPx),
                 twips.fromPixels(height() + kCaptionHeightPx));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    arrange();
}

void MainWindow::arrange()
{
    const Twips twips = Twips::forWidget(this);
    const QSize outer = outerSizeTwips();
    const MainLayout l = arrangeMainWindow(outer.width(), outer.height(), settings_->values().toolbarOn,
                                           settings_->values().autoHelpOn);
    auto rect = [&](const LayoutRect& r) {
        return twips.toPixels(r.left, r.top, r.width, r.height);
    };

    // The client area starts below the menu bar; the layout counts from there.
    frame_->setGeometry(rect(l.frame));
    noScroll_->setGeometry(rect(l.editors));
    scroll_->setGeometry(rect(l.editors));
    leftTag_->move(twips.toPixels(l.leftTagLeft), leftTag_->y());
    rightTag_->move(twips.toPixels(l.rightTagLeft), rightTag_->y());
    fileLabel_->setVisible(l.fileNameVisible);
    fileText_->setVisible(l.fileNameVisible);
    fileText_->resize(twips.toPixels(l.fileNameWidth), fileText_->height());
    pageScroll_->resize(twips.toPixels(l.pageScrollWidth), pageScroll_->height());
    hintPanel_->setGeometry(rect(l.hint));
    hintPanel_->setVisible(l.hintVisible);
    messagePanel_->setGeometry(rect(l.message));
    sizePanel_->setGeometry(rect(l.pageSize));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    takeFileDrop(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    takeFileDrop(event);
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (const QStringList files = takeFileDrop(event); !files.isEmpty())
        openDropped(files);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == fileText_ &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        // Files are opened here too; a text dropped on the name box stays its own.
        auto* drop = static_cast<QDropEvent*>(event);
        if (!draggedFiles(drop->mimeData()).isEmpty()) {
            const QStringList files = takeFileDrop(drop);
            if (type == QEvent::Drop && !files.isEmpty())
                openDropped(files);
            return true;
        }
    }
    if (watched == sizePanel_ && type == QEvent::ToolTip) {
        // Worked out when asked, in one pass over the page, never at every
        // caret move; the panel then shows it as any tool tip.
        const LinePlace at = linePlaceAt(*active_, active_->caretPosition());
        sizePanel_->setToolTip(QStringLiteral("Line %1, column %2").arg(at.line).arg(at.column));
    }
    if (event->type() == QEvent::MouseMove) {
        // Written also while the panel is hidden.
        if (const std::optional<QString> hint = hintFor(watched->objectName()))
            hintPanel_->setText(*hint);
    }
    if (watched == pageBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pageBoxEnter();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::pageBoxEnter()
{
    // The box always shows the current page, so this never switches pages.
    pageScroll_->setValue(PageSet::pageFromBox(pageBox_->text(), pageScroll_->value()));
    pageBox_->setText(QString::number(pageScroll_->value()));
}

void MainWindow::showPageNumber(int page)
{
    pageBox_->setText(QString::number(page));
    // A switch the program makes (opening several files) moves the bar too.
    const QSignalBlocker quiet(pageScroll_);
    pageScroll_->setValue(page);
}

QString MainWindow::workDirectory() const
{
    return pages_->workDirectory();
}

QString MainWindow::fileNameBox() const
{
    return fileText_->text();
}

void MainWindow::setFileNameBox(const QString& name)
{
    fileText_->setText(name);
}

void MainWindow::setUnsavedMark(bool on)
{
    QPushButton* save = saveButton_;
    if (!save || save->property("unsavedMark").toBool() == on)
        return;
    // Red bold "Save" while the page holds changes that are not on disk.
    save->setProperty("unsavedMark", on);
    QPalette p = save->palette();
    p.setColor(QPalette::ButtonText, on ? QColor(0xb0, 0, 0) : palette().color(QPalette::ButtonText));
    save->setPalette(p);
    QFont f = save->font();
    f.setBold(on);
    save->setFont(f);
}

void MainWindow::setStatus(const QString& text)
{
    messagePanel_->setText(text);
    if (text.isEmpty())
        return;
    // What the panel said stays in its tool tip, so that a message that
    // another one replaced at once can still be read.
    constexpr qsizetype kHistory = 20;
    history_.append(QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + text);
    if (history_.size() > kHistory)
        history_.removeFirst();
    messagePanel_->setToolTip(history_.join(QLatin1Char('\n')));
}

QString MainWindow::status() const
{
    return messagePanel_->text();
}

void MainWindow::setPageSize(qint64 size)
{
    sizePanel_->setText(QString::number(size));
}
