#include "mainwindow/MainWindow.h"

#include "mainwindow/MainLayout.h"
#include "mainwindow/MenuBuilder.h"
#include "mainwindow/PageEditor.h"
#include "mainwindow/Toolbar.h"
#include "mainwindow/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QMenuBar>
#include <QResizeEvent>

namespace {
// What the window's frame adds around the client area, in pixels: the borders
// and the caption. The menu bar is measured.
constexpr int kFrameWidthPx = 8;
constexpr int kCaptionHeightPx = 26;
// The window's size before any setting is read, in twips.
constexpr int kDefaultWidth = 8625;
constexpr int kDefaultHeight = 5970;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Tagloom"));

    // Scratch and undo files live in the directory the program starts in.
    programDirectory_ = QDir::currentPath();
    if (!programDirectory_.endsWith(QLatin1Char('/')))
        programDirectory_ += QLatin1Char('/');
    workDirectory_ = programDirectory_;
    core_ = std::make_unique<EditorCore>(workDirectory_);

    buildWidgets();
    active_ = noScroll_;
    core_->setActiveEditor(active_);
    core_->setView(&view_);
    core_->options() = TagOptions{};

    core_->showInitialState();
    core_->updateCommandState();
    applyPlacement(kDefaultWidth, kDefaultHeight);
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

    buildToolbarButtons(frame_, view_, [this](const CommandSpec& c, int b) {
        runToolbarCommand(c, b);
    });

    noScroll_ = new PageEditor(QStringLiteral("textnoscroll"), true, client_);
    scroll_ = new PageEditor(QStringLiteral("textscroll"), false, client_);
    scroll_->hide();
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    for (PageEditor* editor : {noScroll_, scroll_}) {
        editor->setFont(font);
        connectEditor(editor);
    }

    buildMenuBar(menuBar(), view_, [this](const CommandSpec& c) { runCommand(c); });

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

void MainWindow::connectEditor(PageEditor* editor)
{
    editor->onSelChange = [this, editor] {
        if (editor == active_)
            core_->updateCommandState();
    };
}

void MainWindow::runCommand(const CommandSpec& command)
{
    core_->runCommand(command);
}

void MainWindow::runToolbarCommand(const CommandSpec& command, int button)
{
    // Other mouse buttons open the element's dialog once it exists.
    if (button == 1)
        core_->runCommand(command);
}

void MainWindow::applyPlacement(int widthTwips, int heightTwips)
{
    const Twips twips = Twips::forWidget(this);
    resize(twips.toPixels(widthTwips) - kFrameWidthPx,
           twips.toPixels(heightTwips) - kCaptionHeightPx);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    arrange();
}

void MainWindow::arrange()
{
    const Twips twips = Twips::forWidget(this);
    const int outerWidth = twips.fromPixels(width() + kFrameWidthPx);
    const int outerHeight = twips.fromPixels(height() + kCaptionHeightPx);
    const MainLayout l = arrangeMainWindow(outerWidth, outerHeight, toolbarOn_, autoHelpOn_);

    // The client area starts below the menu bar; the layout counts from there.
    frame_->setGeometry(twips.toPixels(l.frame.left, l.frame.top, l.frame.width, l.frame.height));
    const QRect editors =
        twips.toPixels(l.editors.left, l.editors.top, l.editors.width, l.editors.height);
    noScroll_->setGeometry(editors);
    scroll_->setGeometry(editors);
    leftTag_->move(twips.toPixels(l.leftTagLeft), leftTag_->y());
    rightTag_->move(twips.toPixels(l.rightTagLeft), rightTag_->y());
}
