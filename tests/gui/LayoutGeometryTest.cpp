// The main window's and the dialogs' controls, as placed on screen: each
// inside its parent, no label running into the control right of it, and every
// fixed dialog wide enough for its title. Run in both palettes, and a second
// time by CTest at scale factor 2.
#include "gui/MainWindowFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <set>

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nameOf(const QWidget* w)
{
    const QString name = w->objectName();
    return QStringLiteral("%1 '%2'")
        .arg(QString::fromLatin1(w->metaObject()->className()),
             name.isEmpty() ? QStringLiteral("?") : name);
}

// Widgets whose children are placed by this program; the inner parts of a
// combo box, a scroll area or a page control are the style's business.
bool holdsPlacedChildren(const QWidget* w)
{
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(w) || w->isWindow();
}

// Where the parent lets its children be: a frame's or a group box's border is
// its own.
QRect roomIn(const QWidget* parent)
{
    if (parent->isWindow())
        return parent->rect();
    if (auto* group = qobject_cast<const QGroupBox*>(parent))
        return group->contentsRect();
    if (auto* frame = qobject_cast<const QFrame*>(parent))
        return frame->contentsRect();
    return parent->rect();
}

// How far right a control's text reaches: a label's or a check box's text
// needs its size hint even when its box was made narrower.
int textRight(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (!label->wordWrap() && label->frameShape() == QFrame::NoFrame)
            return w->x() + std::max(w->width(), w->sizeHint().width());
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return w->x() + std::max(w->width(), w->sizeHint().width());
    return w->x() + w->width();
}

bool isTextControl(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() && label->frameShape() == QFrame::NoFrame;
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

constexpr int kLeastGap = 2;

struct Walk {
    QString window;
    QStringList faults;
    std::set<QString> seen;  // the names of the widgets checked

    void check(const QWidget* parent)
    {
        const QRect room = roomIn(parent);
        QList<const QWidget*> shown;
        for (const QObject* o : parent->children()) {
            auto* w = qobject_cast<const QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisibleTo(parent) || w->size().isEmpty())
                continue;
            shown << w;
            seen.insert(w->objectName());
            if (!room.contains(w->geometry()))
                faults << QStringLiteral("%1: %2 at %3 leaves %4 %5, room %6")
                              .arg(window, nameOf(w), rectText(w->geometry()), nameOf(parent),
                                   rectText(parent->rect()), rectText(room));
        }
        for (const QWidget* w : shown) {
            if (isTextControl(w))
                checkRightOf(w, shown);
            if (holdsPlacedChildren(w))
                check(w);
        }
    }

    // The nearest control on the same row to the right of a text must leave a gap.
    void checkRightOf(const QWidget* text, const QList<const QWidget*>& siblings)
    {
        const QRect g = text->geometry();
        const QWidget* nearest = nullptr;
        for (const QWidget* w : siblings) {
            const QRect o = w->geometry();
            const bool sameRow = o.top() < g.bottom() && g.top() < o.bottom();
            if (w == text || !sameRow || o.left() <= g.left())
                continue;
            if (!nearest || o.left() < nearest->x())
                nearest = w;
        }
        if (!nearest)
            return;
        const int right = textRight(text);
        if (nearest->x() - right < kLeastGap)
            faults << QStringLiteral("%1: %2 at %3 (its text to x=%4) touches %5 at %6")
                          .arg(window, nameOf(text), rectText(g))
                          .arg(right)
                          .arg(nameOf(nearest), rectText(nearest->geometry()));
    }
};

QStringList faultsOf(const QWidget* window, std::set<QString>* seen = nullptr)
{
    Walk walk;
    walk.window = QStringLiteral("%1 %2x%3").arg(nameOf(window)).arg(window->width()).arg(
        window->height());
    walk.check(window);
    if (seen)
        *seen = walk.seen;
    return walk.faults;
}

QPalette darkPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p = fusion->standardPalette();
    const QColor window(0x35, 0x35, 0x35), base(0x20, 0x20, 0x20), text(0xe0, 0xe0, 0xe0);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Text, text);
    }
    return p;
}

struct Colours {
    const char* name;
    bool dark;
};

class LayoutGeometry : public MainWindowTest, public ::testing::WithParamInterface<Colours> {
protected:
    void beforeStart() override
    {
        saved_ = QApplication::palette();
        if (GetParam().dark)
            QApplication::setPalette(darkPalette());
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        QApplication::setPalette(saved_);
    }

    QWidget* client() const { return find<QWidget>(QStringLiteral("client")); }

    // Waits until a window and its layout have settled at a size.
    void settle(QWidget* w)
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    void expectMainWindowFits()
    {
        settle(window.get());
        std::set<QString> seen;
        const QStringList faults = faultsOf(window.get(), &seen);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        // The walk reached whatever the window shows.
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisible() && !w->objectName().isEmpty() && w->parentWidget() == client()) {
                EXPECT_TRUE(seen.count(w->objectName())) << w->objectName().toStdString();
            }
        }
        for (const char* name : {"client", "Frame1", "statusbar", "Rightstatus"})
            EXPECT_TRUE(seen.count(QString::fromLatin1(name)))
                << name << " at " << window->width() << "x" << window->height();
        // The status row lies inside the client area, below the menu bar.
        const QRect area(client()->mapTo(window.get(), QPoint()), client()->size());
        EXPECT_GE(area.top(), window->menuBar()->geometry().bottom());
        for (const char* name : {"leftstatus", "statusbar", "Rightstatus"}) {
            auto* w = find<QWidget>(QString::fromLatin1(name));
            const QRect at(w->mapTo(window.get(), QPoint()), w->size());
            EXPECT_TRUE(area.contains(at)) << name << " at " << rectText(at).toStdString()
                                           << " outside the client " << rectText(area).toStdString();
        }
    }

    void expectDialogFits(QWidget* dialog)
    {
        settle(dialog);
        const QStringList faults = faultsOf(dialog);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        // Room for the whole title, in the title bar's bold font (10 points
        // at least, as window managers draw it), beside its icon and buttons.
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        titleFont.setPointSizeF(std::max(titleFont.pointSizeF(), 10.0));
        const int title = QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle());
        EXPECT_GE(dialog->width(), title + 100)
            << nameOf(dialog).toStdString() << " '" << dialog->windowTitle().toStdString() << "'";
    }

    QPalette saved_;
};

TEST_P(LayoutGeometry, TheScaleFactorReachesTheWindow)
{
    // The CTest run at scale factor 2 must really draw at twice the pixels.
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    const double wanted = factor.isEmpty() ? 1.0 : factor.toDouble();
    EXPECT_DOUBLE_EQ(window->devicePixelRatioF(), wanted);
}

TEST_P(LayoutGeometry, MainWindowAtItsDefaultSize)
{
    expectMainWindowFits();
    for (const char* name : {"l1", "filetext", "Command17", "leftstatus"})
        EXPECT_TRUE(find<QWidget>(QString::fromLatin1(name))->isVisible()) << name;
}

TEST_P(LayoutGeometry, MainWindowAtOtherSizes)
{
    // The minimum, where the file name goes; a narrow one, where some buttons
    // would be cut; the desktop sizes.
    for (const QSize size : {QSize(1, 1), QSize(380, 330), QSize(460, 380), QSize(1280, 800),
                             QSize(1920, 1080)}) {
        window->resize(size);
        expectMainWindowFits();
    }
    window->showMaximized();
    expectMainWindowFits();
}

TEST_P(LayoutGeometry, MainWindowWithToolbarAndHintsSwitchedOff)
{
    for (const char* item : {"toolbar", "autohelp"}) {
        action(item)->trigger();
        expectMainWindowFits();
    }
}

TEST_P(LayoutGeometry, ModalDialogs)
{
    for (const char* item : {"asciichar", "imageinsert", "line1", "linkto",
                             "email", "labelinsert", "customize", "editorprefs", "find",
                             "replace", "gotoline", "Aboutmenu"}) {
        bool opened = false;
        whenModal([this, &opened](QWidget* dialog) {
            opened = true;
            expectDialogFits(dialog);
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        action(item)->trigger();
        EXPECT_TRUE(opened) << item;
    }
}

TEST_P(LayoutGeometry, ToolWindows)
{
    for (auto [item, name] : {std::pair{"Body", "bodyform"}, {"mainheading", "heading"},
                              {"table", "Inserttable"},
                              {"form", "Insertform"}, {"customtoolbox", "custtool"}}) {
        action(item)->trigger();
        QWidget* tool = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                tool = w;
        }
        ASSERT_TRUE(tool) << name;
        expectDialogFits(tool);
        tool->close();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, LayoutGeometry,
                         ::testing::Values(Colours{"Light", false}, Colours{"Dark", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
