#include "gui/dialogs/ToolWindow.h"

#include <QKeySequence>
#include <QPushButton>
#include <QRect>
#include <QShortcut>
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
    }
    window->show();
    window->raise();
    window->activateWindow();
}
