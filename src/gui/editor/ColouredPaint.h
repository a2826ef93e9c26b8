#pragma once

#include <QAbstractTextDocumentLayout>
#include <QPointF>
#include <QRectF>
#include <QTextBlock>

#include <functional>

class PageColours;
class QPlainTextEdit;
class QRect;

// What the paint reads of its control that only the control can see.
struct ShownBlocks {
    QTextBlock first;  // the first block on screen
    QPointF offset;    // where the document is drawn from
    QAbstractTextDocumentLayout::PaintContext context;  // the caret and the selections
    std::function<QRectF(const QTextBlock&)> rectOf;     // a block's place, from `offset`
};

// The control's own paint of `area` of its viewport, but each block drawn with
// the colours `colours` give it at draw time, so that its layout keeps none.
void paintColoured(QPlainTextEdit& edit, QRect area, const ShownBlocks& shown, PageColours& colours);
