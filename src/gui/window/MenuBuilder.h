#pragma once

#include "core/commands/CommandTable.h"

#include <functional>

class GuiCommandView;
class QMenuBar;

// Builds the menu bar from the command table: every menu, submenu and entry
// named as in the table, with access keys and shortcuts. Each entry runs
// `run` with its row. Menus that hold no entry yet stay hidden.
void buildMenuBar(QMenuBar* bar, GuiCommandView& view,
                  const std::function<void(const CommandRow&)>& run);
