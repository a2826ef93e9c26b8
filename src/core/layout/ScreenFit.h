#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where a window whose outer geometry would be `wanted` is put: on the screen
// whose available area it overlaps most (the first area when it overlaps
// none), moved inside that area, then shrunk to fit it, never below
// `minimum`. A window that cannot be smaller than the area keeps its top left
// corner in it.
QRect fitOnScreen(const QRect& wanted, const QList<QRect>& available, const QSize& minimum);
