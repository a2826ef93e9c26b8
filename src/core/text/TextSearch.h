#pragma once

#include "core/screen/EditSurface.h"

#include <QString>

// First match of `what` in text[start, end) with the edit surface's search
// options; end < 0 means the end of the text. A word boundary is any
// character that is not a letter or a digit.
int findText(const QString& text, const QString& what, int start, int end, SearchOptions options);

// True when text[pos, pos+len) stands between word boundaries.
bool isWholeWordAt(const QString& text, int pos, int len);
