#pragma once

#include "core/settings/TagOptions.h"

#include <QString>

// "&#" + code + ";" as a lone tag; the code in plain decimal.
TagPair buildCharacterReference(int code);

// The character with that code in the 8-bit Windows-1252 set, or the empty
// text when there is none (0, codes above 255 and the five bytes the code
// page leaves undefined).
QString ansiCharacter(int code);
