/*
 * Builds the editor window and passes the user's input on: file commands and page changes go to
 * PageCommands, the other commands to EditorCore. Results come back through small setters for the
 * page number, file name, status and size. Settings travel both ways, from the store into the
 * core's options and the editor font on loading, and from the options and the window's place back
 * into the store on saving. Positions are computed in twips for the outer window and turned into
 * pixels just before a widget is moved.
 */
#include "mainwindow/MainWindow.h"

#include "mainwindow/GuiPrompts.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MenuBuilder.h"
#include "mainwindow/PageEditor.h"
#include "mainwindow/Toolbar.h"
#include "mainwindow/Twips.h"
#include "pages/PageCommands.h"
#include "pages/RecentFiles.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace {
// What the window's frame adds around the client area, in pixels: the borders
// and the caption. The menu bar is measured.
constexpr int kFrameWidthPx = 8;
constexpr int kCaptionHeightPx = 26;

// Base is the colour a line edit fills its text area with; giving it the Window colour makes the
// box blend into the frame. Only this widget's copy of the palette changes.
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

// The order matters. PageCommands takes references to the core, the prompts and the recent files,
// so those are made before it. The widgets follow, since the core is handed the editors, and the
// settings are loaded only when there are editors to take the font.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Tagloom"));

    // Settings, template, scratch and undo files live in the directory the
    // program starts in.
    programDirectory_ = QDir::currentPath();
    // currentPath() ends in a slash only for a root directory such as "/", so the test keeps that
    // one from being doubled.
    if (!programDirectory_.endsWith(QLatin1Char('/')))
        programDirectory_ += QLatin1Char('/');
    workDirectory_ = programDirectory_;
    core_ = std::make_unique<EditorCore>(workDirectory_);
    settings_ = std::make_unique<SettingsStore>(programDirectory_);
    prompts_ = std::make_unique<GuiPrompts>(this);
    pages_ = std::make_unique<PageCommands>(*core_, *this, *prompts_,
                                            settings_->values().recentFiles, programDirectory_,
                                            workDirectory_);
    // Both callbacks lead back to the window because it holds what they need: the size and options
    // to be saved, and the menu actions that show the recent files.
    pages_->setSaveSettings([this] { saveSettings(); });
    pages_->setRecentChanged([this] { showRecentCaptions(); });

    buildWidgets();
    active_ = noScroll_;
    core_->setActiveEditor(active_);
    core_->setGuardSurface(noScroll_);
    core_->setView(&view_);

    // Starts from the defaults; loadSettings then overwrites the tag case, cursor placement and
    // centre style, and the other options keep their default values.
    core_->options() = TagOptions{};
    loadSettings();
    core_->showInitialState();
    core_->updateCommandState();
    // Needs the loaded settings, as the stored size and position come from them.
    applyPlacement();
    pages_->clearAllPages();
    active_->setFocus();
}

MainWindow::~MainWindow() = default;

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
    // clicked is emitted for the user's clicks but not for setChecked(), so a tick set by the
    // program does not come back as a command.
    connect(leftTag_, &QCheckBox::clicked, this,
            [this](bool ticked) { core_->inserter().clickLeft(ticked); });
    connect(rightTag_, &QCheckBox::clicked, this,
            [this](bool ticked) { core_->inserter().clickRight(ticked); });

    buildToolbarButtons(frame_, view_, [this](const CommandSpec& c, int b) {
        runToolbarCommand(c, b);
    });

    noScroll_ = new PageEditor(QStringLiteral("textnoscroll"), true, client_);
    scroll_ = new PageEditor(QStringLiteral("textscroll"), false, client_);
    scroll_->hide();
    // A starting font of 8 points; loadSettings later replaces just those attributes that the
    // settings hold.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    for (PageEditor* editor : {noScroll_, scroll_}) {
        editor->setFont(font);
        connectEditor(editor);
    }
    buildStatusPanels();

    buildMenuBar(menuBar(), view_, [this](const CommandSpec& c) { runCommand(c); });
    // The entries are enabled or disabled each time the menu opens, so they follow the list
    // without being told of its changes.
    if (auto* file = qobject_cast<QMenu*>(view_.object(QStringLiteral("Filemenuitem"))))
        connect(file, &QMenu::aboutToShow, this, [this] { enableRecentEntries(); });

    // The page controls must not take the keys of the window's commands.
    QSet<int> keys;
    // Runs after the menu bar is built, because only actions that exist by then are found. Just
    // single-key shortcuts are collected, with modifiers and key combined in one number; a
    // sequence such as Ctrl+K, Ctrl+C is left out.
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
    // Return and Enter in this box arrive in eventFilter, which passes them to pageBoxEnter.
    pageBox_->installEventFilter(this);

    pageScroll_ = new QScrollBar(Qt::Horizontal, frame_);
    pageScroll_->setObjectName(QStringLiteral("HScroll1"));
    pageScroll_->setRange(1, 100);
    pageScroll_->setSingleStep(1);
    pageScroll_->setPageStep(5);
    pageScroll_->setValue(1);
    pageScroll_->setGeometry(twips.toPixels(1080, 240, 1335, 255));
    // Connected last on purpose: setRange(1, 100) already moves the bar from its initial 0 to 1,
    // and with the connection in place that would call switchPage before the remaining widgets
    // exist.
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
}

// Selection changes count only in the editor on screen, since the command state describes that
// one. The test runs at each call, so it follows active_ when that changes.
void MainWindow::connectEditor(PageEditor* editor)
{
    editor->onChange = [this] { pages_->markPageChanged(); };
    editor->onSelChange = [this, editor] {
        if (editor == active_)
            core_->updateCommandState();
    };
}

void MainWindow::runCommand(const CommandSpec& command)
{
    if (command.action == CommandAction::File)
        runFileCommand(command);
    else
        core_->runCommand(command);
}

void MainWindow::runToolbarCommand(const CommandSpec& command, int button)
{
    // Other mouse buttons open the element's dialog once it exists.
    if (button == 1)
        runCommand(command);
}

// Names are compared exactly, upper and lower case included. Recent entries share the prefix
// "old_" and are told apart by the command's index, not by the digits in the name. An item that
// matches nothing is ignored.
void MainWindow::runFileCommand(const CommandSpec& command)
{
    PageCommands& p = *pages_;
    const QString& item = command.item;
    if (item == QLatin1String("Open"))
        p.open();
    else if (item == QLatin1String("save"))
        p.save();
    else if (item == QLatin1String("saveas"))
        p.saveAs();
    else if (item == QLatin1String("saveastemplate"))
        p.saveAsTemplate();
    else if (item == QLatin1String("standard"))
        p.standardTemplate();
    else if (item == QLatin1String("clearpage"))
        p.clearPage();
    else if (item == QLatin1String("clearallpages"))
        p.clearAllPages();
    else if (item.startsWith(QLatin1String("old_")))
        p.openRecent(command.index);
}

void MainWindow::showRecentCaptions()
{
    // Before any settings file was read the entries keep their built-in captions.
    if (!settings_->everRead())
        return;
    // Entries count from 1 and the list from 0, so old_1 shows recent[0]. A number without an
    // action in the view is passed over.
    const RecentList& recent = settings_->values().recentFiles;
    for (int i = 1; i <= int(recent.size()); ++i) {
        if (auto* a = qobject_cast<QAction*>(view_.object(QStringLiteral("old_%1").arg(i))))
            a->setText(recentCaption(i, recent[i - 1]));
    }
}

// An empty slot in the list has no file to open, so its entry is greyed out.
void MainWindow::enableRecentEntries()
{
    const RecentList& recent = settings_->values().recentFiles;
    for (int i = 1; i <= int(recent.size()); ++i)
        view_.setEnabled(QStringLiteral("old_%1").arg(i), !recent[i - 1].isEmpty());
}

// A failed load is reported in the status panel and the rest still runs, with the values the store
// holds at that point. The options are copied, so later changes to them reach the store only
// through saveSettings.
void MainWindow::loadSettings()
{
    if (!settings_->load())
        setStatus(QStringLiteral("Error - tglm.ini not found"));
    const Settings& s = settings_->values();
    showRecentCaptions();
    applyEditorFont();
    core_->options().tagCase = s.tagCase;
    core_->options().cursorPlacement = s.cursorPlacement;
    core_->options().centreStyle = s.centreStyle;
}

// Sets both editors, so the page looks the same whichever is shown. Each attribute is optional and
// starts from the editor's present font, so a missing one changes nothing.
void MainWindow::applyEditorFont()
{
    const Settings& s = settings_->values();
    for (PageEditor* editor : {scroll_, noScroll_}) {
        QFont font = editor->font();
        // A value the control cannot take leaves that attribute as it was.
        if (s.editorFontName && !s.editorFontName->isEmpty())
            font.setFamily(*s.editorFontName);
        // Both limits are excluded: 0 and 1000 leave the size alone, 10.5 is taken.
        if (s.editorFontSize && *s.editorFontSize > 0 && *s.editorFontSize < 1000)
            font.setPointSizeF(*s.editorFontSize);
        if (s.editorFontBold)
            font.setBold(*s.editorFontBold != 0);
        editor->setFont(font);
    }
    // active_ is null until the constructor has chosen an editor; the first one stands in for it.
    active_ ? active_->refresh() : noScroll_->refresh();
}

// Stores the outer size, the exact reverse of applyPlacement. At 96 dots per inch a width of 792
// pixels becomes 792 + 8 = 800, or 12000 twips; read back, that gives 800 - 8 = 792 again. If one
// side changes its frame allowance, the window grows or shrinks with every start.
void MainWindow::saveSettings()
{
    Settings& s = settings_->values();
    const Twips twips = Twips::forWidget(this);
    s.windowWidth = twips.fromPixels(width() + kFrameWidthPx);
    s.windowHeight = twips.fromPixels(height() + kCaptionHeightPx);
    s.windowTop = twips.fromPixels(pos().y());
    s.windowLeft = twips.fromPixels(pos().x());
    s.tagCase = core_->options().tagCase;
    s.cursorPlacement = core_->options().cursorPlacement;
    s.centreStyle = core_->options().centreStyle;
    // A failed write is not reported; the old file stays whole.
    settings_->save();
}

void MainWindow::applyPlacement()
{
    const Settings& s = settings_->values();
    const Twips twips = Twips::forWidget(this);
    // Stored measures may have a fraction, so they are rounded to whole twips before the
    // conversion.
    auto px = [&](const std::optional<double>& v) {
        return twips.toPixels(int(std::lround(v.value_or(0))));
    };
    resize(px(s.windowWidth) - kFrameWidthPx, px(s.windowHeight) - kCaptionHeightPx);
    // move() and pos() both refer to the corner of the frame, so the position needs no allowance
    // for borders, unlike the size.
    move(px(s.windowLeft), px(s.windowTop));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    arrange();
}

// arrangeMainWindow expects the outer window in twips, hence the frame allowance added to width()
// and height(). It decides on places and visibility; this method only converts and applies them.
// It relies on all widgets having been built.
void MainWindow::arrange()
{
    const Twips twips = Twips::forWidget(this);
    const int outerWidth = twips.fromPixels(width() + kFrameWidthPx);
    const int outerHeight = twips.fromPixels(height() + kCaptionHeightPx);
    const MainLayout l = arrangeMainWindow(outerWidth, outerHeight, toolbarOn_, autoHelpOn_);
    auto rect = [&](const LayoutRect& r) {
        return twips.toPixels(r.left, r.top, r.width, r.height);
    };

    // The client area starts below the menu bar; the layout counts from there.
    frame_->setGeometry(rect(l.frame));
    // Both editors get the same rectangle, so showing one in place of the other moves nothing.
    noScroll_->setGeometry(rect(l.editors));
    scroll_->setGeometry(rect(l.editors));
    // Only the horizontal place depends on the window's width; the height set in buildWidgets is
    // kept.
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

// Returning true uses the key up, so the line edit never sees it. Key_Return is the main key and
// Key_Enter the one on the number pad; everything else goes on to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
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
    bool ok = false;
    const long long typed = pageBox_->text().trimmed().toLongLong(&ok);
    // Clamped while still a long long, so a large number cannot wrap when it becomes an int: 250
    // gives 100 and 0 gives 1. Text that is no number, or too long for one, falls back to the
    // scroll bar's page.
    const int page = ok ? int(std::clamp<long long>(typed, 1, 100)) : pageScroll_->value();
    pageScroll_->setValue(page);
    pageBox_->setText(QString::number(pageScroll_->value()));
}

// Changes the box alone. The scroll bar is left untouched, so no valueChanged and no page switch
// follow.
void MainWindow::showPageNumber(int page)
{
    pageBox_->setText(QString::number(page));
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
    // The property remembers the mark last shown, so repeated calls with the same state return
    // without touching palette or font. Before the first call it is unset and reads as false.
    auto* save = qobject_cast<QPushButton*>(view_.object(QStringLiteral("SSCommand1")));
    if (!save || save->property("unsavedMark").toBool() == on)
        return;
    // Red bold "Save" while the page holds changes that are not on disk.
    save->setProperty("unsavedMark", on);
    QPalette p = save->palette();
    // Switching off takes the text colour from the window's palette, as the button's own still
    // holds the red.
    p.setColor(QPalette::ButtonText, on ? QColor(0xb0, 0, 0) : palette().color(QPalette::ButtonText));
    save->setPalette(p);
    QFont f = save->font();
    f.setBold(on);
    save->setFont(f);
}

void MainWindow::setStatus(const QString& text)
{
    messagePanel_->setText(text);
}

QString MainWindow::status() const
{
    // The panel's label is the only store of the message, so this returns the text last set there,
    // or the initial one before that.
    return messagePanel_->text();
}

void MainWindow::setPageSize(qint64 size)
{
    // Plain digits without grouping or unit, so 12345 appears as 12345.
    sizePanel_->setText(QString::number(size));
}
