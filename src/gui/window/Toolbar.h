#pragma once

#include "core/commands/CommandTable.h"

#include <QList>
#include <QString>

#include <functional>

class GuiCommandView;
class QFrame;

// A toolbar button's place inside Frame1, in twips.
struct ToolbarSlot {
    QString name;
    int left;
    int top;
    int width;
    int height;
};

// Every button of the toolbar frame below its first row, left to right.
const QList<ToolbarSlot>& toolbarLayout();

// Creates the buttons of toolbarLayout() that have a command. `run` gets the
// command and the released mouse button (1 left, 2 right, 4 middle; plain
// buttons report 1).
void buildToolbarButtons(QFrame* frame, GuiCommandView& view,
                         const std::function<void(const CommandRow&, int)>& run);
