#pragma once

#include "gui/window/Actions.h"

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

// Creates the buttons of toolbarLayout() that have a command, each showing and
// triggering its command's action: a twin its menu entry's (built first, found
// in `view`), a toolbar-only command one of its own, made here and registered
// in `view` by its name. The left mouse button triggers the action; on rows
// noted OtherButton the right or middle one calls `otherButton` instead.
void buildToolbarButtons(QFrame* frame, GuiCommandView& view, const CommandHandlerFor& handlerFor,
                         const std::function<void(const CommandRow&)>& otherButton);
