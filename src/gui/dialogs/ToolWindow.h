#pragma once

class QWidget;

// Shows a tool window modeless and keeps it above other windows, without
// moving or resizing it. A window already open is only brought forward.
void showToolWindow(QWidget* window);
