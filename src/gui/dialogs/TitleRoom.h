#pragma once

#include <QSize>

class QWidget;

// How wide a fixed dialog must be for the window manager to show its whole
// title: the title in the title bar's bold font, with the icon and the title
// bar's buttons beside it.
int titleRoomWidth(const QWidget* dialog);

// The dialog's size hint, widened to titleRoomWidth() where it is narrower.
QSize sizeWithTitleRoom(const QWidget* dialog);
