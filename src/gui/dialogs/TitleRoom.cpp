#include "gui/dialogs/TitleRoom.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

namespace {
// The icon and three buttons of a common title bar, with their padding.
constexpr int kTitleBarButtonsPx = 100;
}

int titleRoomWidth(const QWidget* dialog)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    // Window managers draw titles in a face of their own, often larger than
    // what the toolkit reports; 10 points is what common themes use at most.
    if (font.pointSizeF() < 10)
        font.setPointSizeF(10);
    return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + kTitleBarButtonsPx;
}

QSize sizeWithTitleRoom(const QWidget* dialog)
{
    return dialog->sizeHint().expandedTo(QSize(titleRoomWidth(dialog), 0));
}
