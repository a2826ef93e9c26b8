/*
 * An application-wide event filter spots a modal window being minimised and queues a restore of
 * its owner and itself through the event loop.
 */
#include "gui/window/ModalKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void bringBack(QWidget* window)
{
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

}  // namespace

ModalKeeper::ModalKeeper(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool ModalKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
        return false;
    auto* dialog = static_cast<QWidget*>(watched);
    if (!dialog->isWindow() || !dialog->isModal() || !dialog->isMinimized())
        return false;
    // After the window manager has done with the minimising.
    QTimer::singleShot(0, dialog, [dialog = QPointer<QWidget>(dialog)] {
        if (!dialog || !dialog->isVisible())
            return;
        // The owner comes back first, so the dialog ends up raised above it.
        if (QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr)
            bringBack(owner);
        bringBack(dialog);
        dialog->raise();
        dialog->activateWindow();
    });
    // The event is passed on, so the dialog still handles its own state change.
    return false;
}
