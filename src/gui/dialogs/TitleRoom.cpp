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
    return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + kTitleBarButtonsPx;
}

QSize sizeWithTitleRoom(const QWidget* dialog)
{
    return dialog->sizeHint().expandedTo(QSize(titleRoomWidth(dialog), 0));
}
