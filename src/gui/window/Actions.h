#pragma once

#include "core/commands/CommandTable.h"

#include <functional>

class QAction;
class QObject;

// What the action of a command runs, bound once when the action is made.
using CommandHandlerFor = std::function<std::function<void()>(const CommandRow&)>;

// The one action of a command, which its menu entry and its toolbar button
// share: named as the row's item, with its shortcut and check mark, running
// `handlerFor(row)` when triggered.
QAction* makeCommandAction(const CommandRow& row, const QString& caption, QObject* parent,
                           const CommandHandlerFor& handlerFor);
