#pragma once

#include "gui/window/Actions.h"

class GuiCommandView;
class QMenuBar;

// Builds the menu bar from the command table: every menu, submenu and entry
// named as in the table, with access keys and shortcuts. Each entry is its
// command's action, registered in `view` by the item's name. Menus that hold
// no entry yet stay hidden.
void buildMenuBar(QMenuBar* bar, GuiCommandView& view, const CommandHandlerFor& handlerFor);
