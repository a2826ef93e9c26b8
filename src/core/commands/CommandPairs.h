#pragma once

#include "core/commands/CommandTable.h"
#include "core/settings/TagOptions.h"

#include <QDateTime>

// What a built-text command depends on besides its own row.
struct PairContext {
    int centreStyle = 0;
    int bulletShape = 1;  // the ticked "Bullet Shape" entry, 1 "Default" to 4
    QDateTime now;
};

// The pair a command hands to InsertTags, as the table and the rules give it.
// Commands that insert nothing (submenus, bullet shapes, undo, repeat) give
// an empty pair.
TagPair commandPair(const CommandRow& command, const PairContext& context);

// The current date as mm-dd-yyyy and the time as hh:mm:ss (24 hours), as
// Insert Date, Insert Time and the template markers put them in.
QString dateStamp(const QDateTime& now);
QString timeStamp(const QDateTime& now);

// The caption of bullet shape entry `index` (1 to 4).
QString bulletShapeCaption(int index);
