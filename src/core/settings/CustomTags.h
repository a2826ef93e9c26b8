#pragma once

#include "core/settings/Settings.h"
#include "core/settings/TagOptions.h"

#include <QString>

// The twelve user-defined tags, numbered 1 to 12.
constexpr int kCustomTagCount = 12;

// Custom menu entry `number`: a blank, the number, ". " and the caption, with
// "&" doubled so that the menu shows it instead of taking it for an access key.
QString customMenuCaption(int number, const CustomTag& tag);

// Toolbox button: the caption alone, "&" doubled for the same reason.
QString customButtonCaption(const CustomTag& tag);

// An entry without a caption is empty; a lone tag (no right tag) is not
// offered for wrapping a selection.
bool customTagEnabled(const CustomTag& tag, bool textSelected);

// What the entry inserts; a field never set counts as the empty text.
TagPair customTagPair(const CustomTag& tag);
