#include "gui/window/MainWindow.h"

#include "core/app/DesktopBrowser.h"
#include "core/check/TypingCheck.h"
#include "core/commands/Hints.h"
#include "core/commands/KeySchemes.h"
#include "core/layout/MainLayout.h"
#include "core/layout/ScreenFit.h"
#include "core/pages/DocumentCodec.h"
#include "core/pages/PageCommands.h"
#include "core/pages/RecentFiles.h"
#include "core/search/Search.h"
#include "core/settings/SettingsStore.h"
#include "core/text/LinePlaces.h"
#include "core/text/NamePlace.h"
#include "gui/dialogs/AboutBox.h"
#include "gui/dialogs/BuilderDialogs.h"
#include "gui/dialogs/CustomisationDialogs.h"
#include "gui/dialogs/ElementDialogs.h"
#include "gui/dialogs/PageCheckDialogs.h"
#include "gui/dialogs/FindDialog.h"
#include "gui/dialogs/ReplaceDialog.h"
#include "gui/dialogs/ToolWindow.h"
#include "gui/editor/FileDrop.h"
#include "gui/editor/PageEditor.h"
#ifdef TAGLOOM_PREVIEW
#include "gui/preview/PreviewDialogs.h"
#endif
#include "gui/widgets/AppIcon.h"
#include "gui/window/GuiPrompts.h"
#include "gui/window/HelpWindow.h"
#include "gui/window/MenuBuilder.h"
#include "gui/window/ModalKeeper.h"
#include "gui/window/Toolbar.h"
#include "gui/window/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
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
// The layout counts down from the window's outer top edge, and its status row
// ends 698 twips above the outer bottom edge. The menu bar and caption here
// are not the ones it was drawn for, so the outer height it is given is the
// client's plus what leaves the status row 60 twips above the client's bottom.
constexpr int kAboveAndBelowClientTwips = 698 - 60;
// Room kept between a label or a check box and the control right of it, and
// at the client's right edge when the toolbar frame widens.
constexpr int kGapTwips = 60;
// Where the file name box starts when its label leaves room, in twips.
constexpr int kFileBoxLeft = 3240;
// Stored geometry beyond this many twips (about 170 m) is no place on any screen.
constexpr double kFarTwips = 1e7;

// A line edit fills its field with the Base colour, so giving Base the window's colour makes the
// field look like part of the frame.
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
    QString programDirectory = QDir::currentPath();
    if (!programDirectory.endsWith(QLatin1Char('/')))
        programDirectory += QLatin1Char('/');
    prompts_ = std::make_unique<GuiPrompts>(this);
    session_ = std::make_unique<Session>(programDirectory, *this, *this, *prompts_);

    buildWidgets();
    typingCheck_ = new TypingCheck({[this] { return active_->text(); }, [this] { return active_->pageSize(); },
                                    [this] { return settings().values().pageCheck; }},
                                   this);
    connect(typingCheck_, &TypingCheck::findingsChanged, this, [this](const QList<Finding>& findings) {
        for (PageEditor* editor : {noScroll_, scroll_})
            editor->setFindings(editor == active_ ? findings : QList<Finding>());
        showFindingHint(active_->findingAt(active_->caretPosition()));
    });
    settings().listen([this] {
        typingCheck_->setOn(settings().values().checkAsTypedOn);
        applyKeys(settings().values().keyScheme);
        applyWritingHelps();
    });
    active_ = noScroll_;
    core().setActiveEditor(active_);
    core().setView(&view_);

    registerDialog(QStringLiteral("find"), [this](int) { showFind(); });
    registerDialog(QStringLiteral("SSCommand5"), [this](int) { showFind(); });
    registerDialog(QStringLiteral("replace"), [this](int) { showReplace(); });
    installElementDialogs(*this);
    installBuilderDialogs(*this);
    installCustomisation(*this, showToolWindow);
    installPageCheck(*this);
#ifdef TAGLOOM_PREVIEW
    installPreview(*this);
#endif
    new ModalKeeper(this);

    {
        const Twips twips = Twips::forWidget(this);
        setMinimumSize(twips.toPixels(kMinWindowWidth) - kFrameWidthPx,
                       twips.toPixels(kMinWindowHeight) - kCaptionHeightPx);
    }
    session_->start();
    arrange();
    session_->setNoticeSink([this](const QString& text) { setStatus(text); });
    active_->setFocus();
    // What the person types in the box is the page's name; what the program
    // shows there already is.
    connect(fileText_, &QLineEdit::textChanged, this,
            [this](const QString& name) { pageCommands().fileNameTyped(name); });
    // Files dropped anywhere on the window are opened, on the name box too.
    setAcceptDrops(true);
    fileText_->installEventFilter(this);

#ifndef QT_NO_SESSIONMANAGER
    // Logging out of the desktop closes the window too.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!session_->logout(manager.allowsInteraction(), [&manager] { manager.release(); }))
            manager.cancel();
    });
#endif
}

// Stands here because destroying what a unique_ptr holds needs the full type, which this file
// includes.
MainWindow::~MainWindow() = default;

void MainWindow::buildWidgets()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    // The layout follows the client area, which the menu bar's height decides.
    client_->installEventFilter(this);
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
            [this](bool ticked) { core().inserter().clickLeft(ticked); });
    connect(rightTag_, &QCheckBox::clicked, this,
            [this](bool ticked) { core().inserter().clickRight(ticked); });

    // The menu entries' actions first: the toolbar's twins show and trigger them.
    const CommandHandlerFor handlers = [this](const CommandRow& c) { return handlerFor(c); };
    buildMenuBar(menuBar(), view_, handlers);
    buildToolbarButtons(frame_, view_, handlers,
                        [this](const CommandRow& c) {
                            // What its dialog puts in is one step, as a command's is.
                            core().beginEditGroup();
                            openButtonDialog(c);
                            core().endEditGroup();
                        });
    saveButton_ = frame_->findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    markEncodingLists();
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

    keys_ = KeyScheme::Desktop;  // so that the designed keys are set now
    applyKeys(KeyScheme::AsDesigned);
}

void MainWindow::applyKeys(KeyScheme scheme)
{
    if (scheme == keys_)
        return;
    keys_ = scheme;
    for (const CommandRow& row : commandTable()) {
        auto* action = qobject_cast<QAction*>(view_.object(row.item));
        if (!action || row.parent.isEmpty())
            continue;
        QList<QKeySequence> keys;
        for (const QString& key : keysOf(row, scheme))
            keys.append(QKeySequence(key));
        action->setShortcuts(keys);
    }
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
    pageLabel->resize(pageLabel->sizeHint().width(), pageLabel->height());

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
            [this](int page) { pageCommands().switchPage(page); });

    fileLabel_ = new QLabel(QStringLiteral("Filename"), frame_);
    fileLabel_->setObjectName(QStringLiteral("l1"));
    fileLabel_->setGeometry(twips.toPixels(2520, 240, 735, 255));
    fileLabel_->resize(fileLabel_->sizeHint().width(), fileLabel_->height());

    fileText_ = new QLineEdit(frame_);
    fileText_->setObjectName(QStringLiteral("filetext"));
    fileText_->setGeometry(twips.toPixels(kFileBoxLeft, 240, 3372, 288));
    greyBackground(fileText_);
}

void MainWindow::buildStatusPanels()
{
    hintPanel_ = panel(QStringLiteral("leftstatus"), client_);
    // A finding's message quotes tags: shown as written, never as markup.
    hintPanel_->setTextFormat(Qt::PlainText);
    messagePanel_ = panel(QStringLiteral("statusbar"), client_);
    // The product name until the first message or change.
    statusText_ = QStringLiteral("Tagloom");
    messagePanel_->setText(statusText_);
    sizePanel_ = panel(QStringLiteral("Rightstatus"), client_);
    // Its tool tip says where the caret is.
    sizePanel_->installEventFilter(this);
}

// Prepares the controls whose object names have a hint. With tracking on they send mouse moves
// without a pressed button, and eventFilter looks the hint up again by the same name. A name
// without an entry in hintFor is passed over, while an entry with an empty text clears the panel.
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
        // sizePanel_ already has this filter. Qt then only moves it to the front, so an event does
        // not pass through it twice.
        w->installEventFilter(this);
    }
    // A menu entry with a hint shows it while the pointer is on it.
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        // An entry with an empty hint is not connected and leaves the panel's text as it is.
        const std::optional<QString> hint = hintFor(action->objectName());
        if (hint && !hint->isEmpty())
            connect(action, &QAction::hovered, hintPanel_,
                    [this, text = *hint] { hintPanel_->setText(text); });
    }
}

void MainWindow::connectEditor(PageEditor* editor)
{
    editor->onChange = [this, editor] {
        pageCommands().markPageChanged();
        if (editor == active_) {
            typingCheck_->pageChanged();
            for (const auto& listener : pageChangedListeners_)
                listener();
        }
    };
    editor->onMouseMove = [this, editor] {
        hintPanel_->setText(QString());
        findingHint_ = false;
        showFindingHint(editor->findingUnderPointer());
    };
    editor->onFilesDropped = [this](const QStringList& files) { openDropped(files); };
    editor->nameOptions = [this] {
        const Settings& s = settings().values();
        QStringList leftTags;
        for (const CustomTag& tag : s.customTags)
            leftTags.push_back(tag.leftTag.value_or(QString()));
        return NameOptions{s.tagCase, elementNamesOf(leftTags)};
    };
    editor->onSelChange = [this, editor] {
        if (editor == active_) {
            core().updateCommandState();
            showFindingHint(editor->findingAt(editor->caretPosition()));
        }
    };
}

void MainWindow::showFindingHint(const Finding* finding)
{
    if (finding) {
        hintPanel_->setText(finding->message);
        findingHint_ = true;
    } else if (findingHint_) {
        hintPanel_->setText(QString());
        findingHint_ = false;
    }
}

std::function<void()> MainWindow::runnerFor(const CommandRow& command)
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
        return [this, row = &command] { core().runCommand(*row); };
    }
}

std::function<void()> MainWindow::handlerFor(const CommandRow& command)
{
    // Whatever a command changes in the page is one step of its history.
    return [this, run = runnerFor(command)] {
        core().beginEditGroup();
        run();
        core().endEditGroup();
    };
}

// A name that is not held, or that belongs to something other than an action, counts as not
// ticked.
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
        session_->setSwitch(Session::Switch::Toolbar, checked("toolbar"));
        return;
    case WindowCommand::NetscapeTags:
        session_->setSwitch(Session::Switch::NetscapeTags, checked("netscapetags"));
        return;
    case WindowCommand::AutoHelp:
        session_->setSwitch(Session::Switch::AutoHelp, checked("autohelp"));
        return;
    case WindowCommand::CheckAsIType:
        session_->setSwitch(Session::Switch::CheckAsIType, checked("checkasitype"));
        typingCheck_->setOn(checked("checkasitype"));
        break;
    case WindowCommand::ColourTags:
        session_->setSwitch(Session::Switch::ColourTags, checked("colourtags"));
        return;
    case WindowCommand::CloseTags:
        session_->setSwitch(Session::Switch::CloseTags, checked("closetags"));
        applyWritingHelps();
        return;
    case WindowCommand::CompleteNames:
        session_->setSwitch(Session::Switch::CompleteNames, checked("completenames"));
        applyWritingHelps();
        return;
    case WindowCommand::LineNumbers:
        session_->setSwitch(Session::Switch::LineNumbers, checked("linenumbers"));
        applyWritingHelps();
        return;
    case WindowCommand::Cut:
    case WindowCommand::Copy:
    case WindowCommand::Paste:
        clipboard(command);
        return;
    case WindowCommand::StripTags:
        session_->search().stripTags();
        return;
    case WindowCommand::FindNext:
        findNext();
        return;
    case WindowCommand::FindPrevious:
        findPrevious();
        return;
    case WindowCommand::GoToMatchingTag:
        active_->goToMatchingTag();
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

// Moves the page from one editor control to the other. Ticked means from scroll_ to noScroll_, and
// unticked the reverse. Text, selection and visibility are carried over before the new control
// becomes the active one.
void MainWindow::toggleWordWrap()
{
    const bool wrap = checked("wordwrap");
    PageEditor* from = wrap ? scroll_ : noScroll_;
    PageEditor* to = wrap ? noScroll_ : scroll_;
    // Copied through the text, so the page counts as changed.
    to->setText(from->text());
    // The text has to be in place before part of it can be selected.
    to->setSelStart(from->selStart());
    to->setSelLength(from->selLength());
    to->show();
    from->hide();
    // Until this line active_ is the old control, so onSelChange ignores the selection set above.
    // The core is told next, because commands here and in the core must work on the same control.
    active_ = to;
    core().setActiveEditor(to);
}

namespace {
// A template because the three box classes have cut, copy and paste without a common base that
// declares them. Whatever is neither Cut nor Copy pastes, so callers pass only those three
// commands.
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
    if (auto* page = qobject_cast<PageEditor*>(focus); page && command == WindowCommand::Cut)
        page->cutSelection();
    else if (auto* line = qobject_cast<QLineEdit*>(focus))
        clipboardOn(line, command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        clipboardOn(plain, command);
    else if (auto* rich = qobject_cast<QTextEdit*>(focus))
        clipboardOn(rich, command);
}

void MainWindow::openFiles(const QStringList& names)
{
    session_->openFiles(names);
    // The person can type in the page at once, wherever the focus was before.
    active_->setFocus();
}

void MainWindow::openDropped(const QStringList& files)
{
    // Queued, so that the drop event is finished before files are opened; a question box shown
    // inside it would keep the program the files came from waiting. The lambda holds its own copy
    // of the list, and Qt discards the call if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this, files] { openFiles(files); }, Qt::QueuedConnection);
}

void MainWindow::viewInBrowser()
{
    session_->viewInBrowser(
        [this](const QString& path) { return startBrowser(QUrl::fromLocalFile(path)); });
}

void MainWindow::applyWritingHelps()
{
    const Settings& s = settings().values();
    for (PageEditor* editor : {noScroll_, scroll_})
        editor->setWritingHelps({s.closeTagsOn, s.completeNamesOn, s.lineNumbersOn});
}

QString MainWindow::pageFileName() const
{
    return session_->pages().fileName();
}

bool MainWindow::startBrowser(const QUrl& url)
{
    return browser_ ? browser_(url) : DesktopBrowser::open(url);
}

bool MainWindow::openInBrowser(const QUrl& url)
{
    const bool started = startBrowser(url);
    setStatus(started ? QStringLiteral("Shown in the browser.")
                      : QStringLiteral("No browser could be started."));
    return started;
}

void MainWindow::showFind()
{
    // Made once and kept, because findNext reads the fields of the last search from it.
    if (!find_)
        find_ = new FindDialog(this);
    if (find_->exec() == QDialog::Accepted)
        session_->search().runFind(find_->fields());
}

void MainWindow::findNext()
{
    // Before any text to find was entered, Find Next asks for one.
    if (!find_ || !session_->search().findNext(find_->fields()))
        showFind();
}

void MainWindow::findPrevious()
{
    if (!find_ || !session_->search().findPrevious(find_->fields()))
        showFind();
}

void MainWindow::showReplace()
{
    // Keeping the dialog also keeps what was typed into it for the next time.
    if (!replace_)
        replace_ = new ReplaceDialog(this);
    if (replace_->exec() != QDialog::Accepted)
        return;
    session_->replace(replace_->fields());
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

void MainWindow::closeEvent(QCloseEvent* event)
{
    // On a refusal the event is ignored, which leaves the window open and the program running.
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
    // The same event also comes for maximising and restoring, where isMinimized is false. Entries
    // whose window has been destroyed have become null and are skipped.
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
    // A row without a parent opens the dialog of its own item with its index as the preset, so
    // index 3 gives preset 3. A row under a parent opens the dialog named by its twin, with preset
    // 0.
    const int preset = command.parent.isEmpty() ? command.index : 0;
    openDialog(name, preset);
}

QString MainWindow::selectedText() const
{
    return active_->selText();
}

void MainWindow::insertPair(const QString& left, const QString& right, Snapshot snapshot)
{
    // Translates one enum into the other. AlreadyTaken is for a caller that has called
    // takeSnapshot itself before changing the page.
    core().inserter().insertTags(left, right,
                                 snapshot == Snapshot::Take ? TagInserter::Snapshot::Take
                                                            : TagInserter::Snapshot::AlreadyTaken);
}

void MainWindow::takeSnapshot()
{
    // Saves the state of the active control, so it has to run before the change that Undo is to
    // take back.
    core().undoFiles().saveUndoState(*active_);
}

bool MainWindow::netscapeTags() const
{
    return session_->core().netscapeTagsOn();
}

TagOptions& MainWindow::preferences()
{
    // A reference to the core's own options, so what a dialog writes through it reaches the core
    // directly.
    return core().options();
}

void MainWindow::registerDialog(const QString& item, DialogHandler handler)
{
    // A second registration under the same name replaces the first.
    dialogs_.insert(item, std::move(handler));
}

// Runs the handler registered for the item and hands it the preset. A name without a handler does
// nothing.
void MainWindow::openDialog(const QString& item, int preset)
{
    const auto it = dialogs_.constFind(item);
    if (it != dialogs_.constEnd())
        (*it)(preset);
}

void MainWindow::runFileCommand(FileCommand command, int index)
{
    PageCommands& p = pageCommands();
    switch (command) {
    case FileCommand::Open: p.open(); return;
    case FileCommand::Save: p.save(); return;
    case FileCommand::SaveAs: p.saveAs(); return;
    case FileCommand::SaveAsTemplate: p.saveAsTemplate(); return;
    case FileCommand::StandardTemplate: p.standardTemplate(); return;
    case FileCommand::ClearPage: p.clearPage(); return;
    case FileCommand::ClearAllPages: p.clearAllPages(); return;
    case FileCommand::OpenRecent: p.openRecent(index); return;
    case FileCommand::ReopenWithEncoding: p.reopenWithEncoding(TextEncoding(index)); return;
    case FileCommand::SaveWithEncoding: p.saveWithEncoding(TextEncoding(index)); return;
    case FileCommand::UndoEdit: p.undoEdit(); return;
    case FileCommand::RedoEdit: p.redoEdit(); return;
    }
}

void MainWindow::markEncodingLists()
{
    // Marked when shown: the page on screen's encoding, whichever page that is.
    for (const QString& list : {QStringLiteral("reopenencoding"), QStringLiteral("saveencoding")}) {
        auto* menu = qobject_cast<QMenu*>(view_.object(list));
        if (!menu)
            continue;
        connect(menu, &QMenu::aboutToShow, this, [this, list] {
            PageCommands& p = pageCommands();
            const int shown = int(p.pages().format(p.currentPage()).encoding);
            for (int i = 0; i < kEncodingCount; ++i)
                view_.setChecked(QStringLiteral("%1_%2").arg(list).arg(i), i == shown);
        });
    }
}

void MainWindow::showRecentFiles(const std::array<QString, 6>& recent)
{
    // The entries count from 1 and the array from 0, so recent[0] goes to "old_1" and recent[5] to
    // "old_6".
    for (int i = 1; i <= int(recent.size()); ++i) {
        if (auto* a = qobject_cast<QAction*>(view_.object(QStringLiteral("old_%1").arg(i))))
            a->setText(recentCaption(i, recent[i - 1]));
    }
}

void MainWindow::enableRecentEntries()
{
    const RecentList& recent = settings().values().recentFiles;
    // An empty slot has no file to open, so its entry is greyed.
    for (int i = 1; i <= int(recent.size()); ++i)
        view_.setEnabled(QStringLiteral("old_%1").arg(i), !recent[i - 1].isEmpty());
}

void MainWindow::showSwitch(const QString& item, bool on)
{
    view_.setChecked(item, on);
}

void MainWindow::showColouring(bool on)
{
    // The hidden control too, which Word Wrap may show next; a control that
    // is already so is left alone, as switching colours its page anew.
    for (PageEditor* editor : {noScroll_, scroll_}) {
        if (editor->colouring() != on)
            editor->setColouring(on);
    }
}

// A value that is not given keeps what each control has: with only points set to 10, family and
// weight stay. Both controls are changed, so that Word Wrap does not bring back the old font.
void MainWindow::showEditorFont(const std::optional<QString>& family,
                                const std::optional<double>& points,
                                const std::optional<bool>& bold)
{
    for (PageEditor* editor : {scroll_, noScroll_}) {
        QFont font = editor->font();
        if (family)
            font.setFamily(*family);
        if (points)
            font.setPointSizeF(*points);
        if (bold)
            font.setBold(*bold);
        editor->setFont(font);
    }
    // Before the constructor has chosen an active control, noScroll_ stands in for it.
    active_ ? active_->refresh() : noScroll_->refresh();
}

// Gives the place in the form that placeWindow takes: position and size of the whole window, in
// twips.
WindowPlace MainWindow::windowPlace() const
{
    const Twips twips = Twips::forWidget(this);
    const QSize outer = outerSizeTwips();
    return {double(twips.fromPixels(pos().x())), double(twips.fromPixels(pos().y())),
            double(outer.width()), double(outer.height())};
}

void MainWindow::placeWindow(const WindowPlace& wanted)
{
    const Twips twips = Twips::forWidget(this);
    // Whatever the record holds, the window lands on a screen, whole.
    auto px = [&](const std::optional<double>& v) {
        // A missing, infinite or NaN value becomes 0. The limit of 1e7 fits in an int, so the cast
        // after rounding cannot overflow.
        const double t = v && std::isfinite(*v) ? std::clamp(*v, -kFarTwips, kFarTwips) : 0.0;
        return twips.toPixels(int(std::lround(t)));
    };
    const QRect rect(px(wanted.left), px(wanted.top), px(wanted.width), px(wanted.height));
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The primary screen goes first and the loop leaves it out, so it is listed once.
    if (primary)
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    const QSize frame(kFrameWidthPx, kCaptionHeightPx);
    // The minimum size lacks the frame, while the rectangle includes it, so the frame is added
    // before the two are compared.
    const QRect placed = fitOnScreen(rect, areas, minimumSize() + frame);
    // resize takes the size without the frame, while move counts from the frame's corner. A placed
    // size of 640 by 480 pixels therefore gives resize 632 by 454.
    resize(placed.size() - frame);
    move(placed.topLeft());
}

QRect MainWindow::commandArea() const
{
    // From the frame's top to the button bar's foot, or the menu bar's.
    const QWidget* lowest = frame_->isVisible() ? static_cast<const QWidget*>(frame_) : menuBar();
    const int bottom = lowest->mapToGlobal(QPoint(0, lowest->height() - 1)).y();
    const QRect outer = frameGeometry();
    return QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), bottom));
}

QRect MainWindow::pageArea() const
{
    const PageEditor* page = scroll_->isVisible() ? scroll_ : noScroll_;
    return QRect(page->mapToGlobal(QPoint(0, 0)), page->size());
}

// Adds the same frame allowance that placeWindow takes off, so a stored size comes back as the
// same client size apart from rounding. At 15 twips to the pixel, a width of 632 gives 640 pixels,
// or 9600 twips.
QSize MainWindow::outerSizeTwips() const
{
    const Twips twips = Twips::forWidget(this);
    return QSize(twips.fromPixels(width() + kFrameWidthPx),
                 twips.fromPixels(height() + kCaptionHeightPx));
}

void MainWindow::arrange()
{
    const Twips twips = Twips::forWidget(this);
    // What the layout places must fit the real client area, whatever the
    // menu bar's height: it is given an outer size made from the client's.
    const int outerWidth = twips.fromPixels(client_->width() + kFrameWidthPx);
    const int outerHeight = twips.fromPixels(client_->height()) + kAboveAndBelowClientTwips;
    const Settings& s = settings().values();
    const MainLayout l = arrangeMainWindow(outerWidth, outerHeight, s.toolbarOn, s.autoHelpOn);
    auto rect = [&](const LayoutRect& r) {
        return twips.toPixels(r.left, r.top, r.width, r.height);
    };

    // The client area starts below the menu bar; the layout counts from there.
    // The toolbar's longest row needs the frame's border around it: the
    // frame, and the page below to keep their edges in line, widen into the
    // right margin for it as far as the client has room.
    const QRect frame = rect(l.frame);
    const QList<QPushButton*> buttons = frame_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    int rowsRight = 0;
    for (const QPushButton* button : buttons)
        rowsRight = std::max(rowsRight, button->geometry().right() + 1);
    const int wanted = s.toolbarOn ? rowsRight + frame_->frameWidth() - frame.width() : 0;
    const int room = client_->width() - twips.toPixels(kGapTwips) - frame.right() - 1;
    const int widen = std::clamp(wanted, 0, std::max(room, 0));
    frame_->setGeometry(frame.adjusted(0, 0, widen, 0));
    noScroll_->setGeometry(rect(l.editors).adjusted(0, 0, widen, 0));
    scroll_->setGeometry(rect(l.editors).adjusted(0, 0, widen, 0));
    // A button that still crosses the border goes, as the file name does
    // when the window is narrow.
    const QRect inside = frame_->contentsRect();
    for (QPushButton* button : buttons)
        button->setVisible(inside.contains(button->geometry()));

    // Each tick box as wide as its text; the left one keeps clear of the right.
    const int gap = twips.toPixels(kGapTwips);
    for (QCheckBox* box : {leftTag_, rightTag_})
        box->resize(std::max(box->sizeHint().width(), box->width()), box->height());
    rightTag_->move(twips.toPixels(l.rightTagLeft), rightTag_->y());
    leftTag_->move(std::min(twips.toPixels(l.leftTagLeft), rightTag_->x() - gap - leftTag_->width()),
                   leftTag_->y());
    fileLabel_->setVisible(l.fileNameVisible);
    fileText_->setVisible(l.fileNameVisible);
    // The name box starts clear of its label and ends where the layout says.
    const int nameRight = twips.toPixels(kFileBoxLeft + l.fileNameWidth);
    const int nameLeft = std::max(twips.toPixels(kFileBoxLeft), fileLabel_->geometry().right() + 1 + gap);
    fileText_->setGeometry(nameLeft, fileText_->y(), nameRight - nameLeft, fileText_->height());
    pageScroll_->resize(twips.toPixels(l.pageScrollWidth), pageScroll_->height());
    hintPanel_->setGeometry(rect(l.hint));
    hintPanel_->setVisible(l.hintVisible);
    messagePanel_->setGeometry(rect(l.message));
    sizePanel_->setGeometry(rect(l.pageSize));
}

// A widget that does not accept the enter event gets no move or drop after it, so takeFileDrop is
// asked at each stage.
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
    // An empty list means that the drop brought no files for the editor.
    if (const QStringList files = takeFileDrop(event); !files.isEmpty())
        openDropped(files);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == client_ && type == QEvent::Resize)
        arrange();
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
        sizePanel_->setToolTip(
            QStringLiteral("Line %1, column %2\n%3")
                .arg(at.line)
                .arg(at.column)
                .arg(formatCaption(session_->pages().pages().format(session_->pages().currentPage()))));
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
    // Written back from the bar, which keeps its value within 1 to 100, and not from the text.
    pageBox_->setText(QString::number(pageScroll_->value()));
}

void MainWindow::showPageNumber(int page)
{
    // Told before the page's text is in place: the checks look at it on the
    // next turn, and never at the page that was left.
    QMetaObject::invokeMethod(
        this,
        [this] {
            typingCheck_->pageShown();
            for (const auto& listener : pageShownListeners_)
                listener();
        },
        Qt::QueuedConnection);
    pageBox_->setText(QString::number(page));
    // A switch the program makes (opening several files) moves the bar too.
    const QSignalBlocker quiet(pageScroll_);
    pageScroll_->setValue(page);
}

void MainWindow::showFileName(const QString& name)
{
    // A text that differs from the one shown also sends textChanged, so fileNameTyped runs for
    // names set here too.
    fileText_->setText(name);
}

void MainWindow::setUnsavedMark(bool on)
{
    QPushButton* save = saveButton_;
    // The state is kept as a property of the button, so repeated calls leave palette and font
    // alone. A property not set yet reads as false, so a first call with false does nothing.
    if (!save || save->property("unsavedMark").toBool() == on)
        return;
    // Red bold "Save" while the page holds changes that are not on disk.
    save->setProperty("unsavedMark", on);
    QPalette p = save->palette();
    // The normal colour comes from the window's palette, because the button's own may hold the red
    // by now.
    p.setColor(QPalette::ButtonText, on ? QColor(0xb0, 0, 0) : palette().color(QPalette::ButtonText));
    save->setPalette(p);
    QFont f = save->font();
    f.setBold(on);
    save->setFont(f);
}

// Shows a message with an optional reason and adds it to the history. Only the message itself is
// kept in statusText_, which is what status returns.
void MainWindow::setStatus(const QString& text, const QString& reason)
{
    statusText_ = text;
    // Two spaces part the two: "Not saved" and "disk full" give "Not saved  disk full". If one is
    // empty, the other stands alone without the gap.
    const QString line = reason.isEmpty() ? text
                         : text.isEmpty() ? reason
                                          : text + QStringLiteral("  ") + reason;
    messagePanel_->setText(line);
    // An empty line clears the panel but adds nothing to the history, and the tool tip stays.
    if (line.isEmpty())
        return;
    // What the panel said stays in its tool tip, so that a message that
    // another one replaced at once can still be read.
    constexpr qsizetype kHistory = 20;
    history_.append(QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + line);
    // One line is added per call, so dropping one is enough: the 21st pushes out the oldest.
    if (history_.size() > kHistory)
        history_.removeFirst();
    messagePanel_->setToolTip(history_.join(QLatin1Char('\n')));
}

QString MainWindow::status() const
{
    // The text as the commands worded it, without the reason beside it.
    return statusText_;
}

void MainWindow::setPageSize(qint64 size)
{
    sizePanel_->setText(QString::number(size));
}
