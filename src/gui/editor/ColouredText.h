#pragma once

#include <QList>
#include <QRectF>
#include <QTextLayout>

class QPainter;

// Draws a laid-out block the way QTextLayout::draw() does, with `colours`
// (sorted, apart, foreground only) given at draw time instead of by the
// layout: a layout with formats is shaped and drawn a run at a time, one
// without them a line at a time. `selections` (the selection, a block caret)
// are drawn over the colours in their own. The painter's pen is the text's
// colour where no colour is given.
void drawColoured(QPainter& painter, const QTextLayout& layout, const QPointF& offset,
                  const QList<QTextLayout::FormatRange>& colours,
                  const QList<QTextLayout::FormatRange>& selections, const QRectF& clip);
