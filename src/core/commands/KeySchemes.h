#pragma once

#include "core/commands/CommandTable.h"
#include "core/settings/Settings.h"

#include <QList>
#include <QStringList>

// Where the desktop scheme's keys differ from the command table's: the
// command and the keys it answers to there (none: an empty list). The first
// key is the one its menu entry shows.
struct KeyChange {
    QString item;
    QStringList keys;
};
const QList<KeyChange>& desktopKeyChanges();

// The keys the command answers to in `scheme`, as QKeySequence reads them.
QStringList keysOf(const CommandRow& row, KeyScheme scheme);
