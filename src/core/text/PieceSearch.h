#pragma once

#include "core/screen/EditSurface.h"

#include <QString>
#include <QStringView>

#include <functional>

// Hands each piece of a text, in order, to the function it is given.
using PieceSource = std::function<void(const std::function<void(QStringView)>&)>;

// findText() over a text that comes a piece at a time (a line break may come
// as '\n' or as U+2029): the first match of `what` in [start, end), end < 0
// meaning the end of the text, with the edit surface's search options. The
// pieces pass through a small window, so that the text is never copied whole.
int findInPieces(const PieceSource& pieces, const QString& what, int start, int end,
                 SearchOptions options);
