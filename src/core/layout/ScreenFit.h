#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window whose outer geometry would be `wanted` is put: on the screen
// whose available area it overlaps most (the first area when it overlaps
// none), moved inside that area, then shrunk to fit it, never below
// `minimum`. A window that cannot be smaller than the area keeps its top left
// corner in it.
QRect fitOnScreen(const QRect& wanted, const QList<QRect>& available, const QSize& minimum);

// Where a tool window of outer size `size` first opens, given in the same
// coordinates as the rest: beside the owner (right, then left) where the
// screen has room, else over the owner's page area at its top right, below
// `keepClear` (the owner's menus and button bar). It stays inside
// `available` and, where it can, clear of `taken` (the other tool windows on
// screen), going down past each, then over the page a column further left.
QPoint placeToolWindow(const QSize& size, const QRect& owner, const QRect& keepClear,
                       const QRect& pageArea, const QRect& available,
                       const QList<QRect>& taken);
