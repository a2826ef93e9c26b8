#include "gui/dialogs/ToolWindow.h"

#include <QRect>
#include <QWidget>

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
    window->show();
    window->raise();
    window->activateWindow();
}
