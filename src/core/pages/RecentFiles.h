#pragma once

#include <QString>

#include <array>

using RecentList = std::array<QString, 6>;

// Puts `name` at the top of the list: an entry already holding it (compared
// exactly, case included) moves up, otherwise the last entry drops out.
// False, and the list untouched, when `name` is empty or already first.
bool addRecentFile(RecentList& list, const QString& name);

// The caption of entry `number` (1 to 6): "&1. " + the name, with any "&" in
// the name shown as it is rather than taken as an access key.
QString recentCaption(int number, const QString& name);
