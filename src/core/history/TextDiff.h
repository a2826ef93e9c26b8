#pragma once

#include "core/screen/PageChange.h"

#include <QStringView>

// The change that turns `before` into `after`, both read at `offset` in the
// page: what lies between their common start and their common end. Empty
// `removed` and `added` when they are equal. Where a repeated character
// leaves it open (an "o" typed before an "o"), the change starts no later
// than `latest`, where the edit was made.
PageChange changeBetween(QStringView before, QStringView after, int offset, int latest = -1);
