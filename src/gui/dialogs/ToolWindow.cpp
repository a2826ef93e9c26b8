#include "gui/dialogs/ToolWindow.h"

#include "core/layout/ScreenFit.h"
#include "gui/dialogs/ToolWindowRoom.h"

#include <QEvent>
#include <QHash>
#include <QKeySequence>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

namespace {

// Where each tool window of a window stood when it last went off screen, by
// name: one opened again after its close box comes back there.
class PlaceBook : public QObject {
public:
    explicit PlaceBook(QObject* owner) : QObject(owner)
    {
        setObjectName(QStringLiteral("toolPlaces"));
    }
    static PlaceBook* of(QWidget* owner)
    {
        auto* book = owner->findChild<PlaceBook*>(QStringLiteral("toolPlaces"),
                                                  Qt::FindDirectChildrenOnly);
        return book ? book : new PlaceBook(owner);
    }
    QHash<QString, QPoint> places;
};

QWidget* ownerOf(QWidget* window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::Hide)
            return false;
        if (QWidget* owner = ownerOf(window_))
            PlaceBook::of(owner)->places.insert(window_->objectName(), window_->pos());
        return false;
    }

private:
    QWidget* window_;
};

// A first showing: beside the window it works for where the screen has room,
// else over that window's page, never over its menus or button bar.
void placeFirstTime(QWidget* window)
{
    QWidget* owner = ownerOf(window);
    if (!owner)
        return;
    const QHash<QString, QPoint>& places = PlaceBook::of(owner)->places;
    if (auto last = places.constFind(window->objectName()); last != places.constEnd()) {
        window->move(*last);
        return;
    }
    if (!owner->isVisible() || !owner->screen())
        return;
    // The frame is not known before the window manager has framed the
    // window; the owner's is the likeliest.
    const QRect ownerFrame = owner->frameGeometry();
    const QSize decoration = ownerFrame.size() - owner->size();
    QList<QRect> taken;
    for (QWidget* other : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != window && other->isWindow() && other->isVisible() &&
            other->windowType() == Qt::Tool)
            taken.append(other->frameGeometry());
    }
    const auto* room = dynamic_cast<const ToolWindowRoom*>(owner);
    const QRect commands = room ? room->commandArea() : QRect();
    const QRect page = room ? room->pageArea() : owner->geometry();
    window->move(placeToolWindow(window->size() + decoration, ownerFrame, commands, page,
                                 owner->screen()->availableGeometry(), taken));
}

}  // namespace

void showToolWindow(QWidget* window)
{
    const Qt::WindowFlags flags =
        window->windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint;
    if (window->windowFlags() != flags) {
        // New flags hide the window and may let the window manager place it
        // anew; put back where it stood and its size.
        const bool placed = window->isVisible() || window->testAttribute(Qt::WA_Moved);
        const QRect geometry = window->geometry();
        window->setWindowFlags(flags);
        if (placed)
            window->setGeometry(geometry);
        else
            window->resize(geometry.size());
    }
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        placeFirstTime(window);
    if (!window->findChild<QShortcut*>(QStringLiteral("closeKey"))) {
        // Used from the keyboard as a dialog is: Enter presses the button
        // with the focus and Esc closes the window, handing the keyboard back
        // to the window it works for.
        auto* escape = new QShortcut(
            QKeySequence(Qt::Key_Escape), window,
            [window] {
                if (window->close() && window->parentWidget())
                    window->parentWidget()->activateWindow();
            },
            Qt::WidgetWithChildrenShortcut);
        escape->setObjectName(QStringLiteral("closeKey"));
        for (QPushButton* button : window->findChildren<QPushButton*>())
            button->setAutoDefault(true);
        new PlaceKeeper(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}
