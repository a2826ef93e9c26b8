#pragma once

#include <QList>
#include <QString>

struct CommandSetting {
    QString item;
    bool enabled;
};

// The enabling that follows the selection, in the order it is applied (an item
// set twice keeps the last value).
QList<CommandSetting> commandStateFor(bool hasSelection, bool lastRightTagEmpty,
                                      bool netscapeTagsOn);

// The commands that exist only with the Netscape Tags switch on.
QList<CommandSetting> netscapeCommandState(bool on);
