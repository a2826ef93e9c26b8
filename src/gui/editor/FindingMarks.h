#pragma once

#include "core/check/PageCheck.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QTextBlock>

#include <functional>

class QPainter;
class QPlainTextEdit;
class QRect;

// The findings of Check as I Type on a page control, drawn at paint time as
// a wavy line under the range each names, as the colours are.
class FindingMarks {
public:
    // Findings with a range, held in order of their start (text positions).
    void set(const QList<Finding>& findings);
    bool empty() const { return marks_.isEmpty(); }
    // The finding whose range holds `position` (its start through its end),
    // or nullptr.
    const Finding* at(int position) const;

    // Draws the marks that fall in `area`: `placeOf` is a block's place in
    // the document's coordinates (drawn from `offset`), `toDoc` turns a text
    // position into one of the document (`afterJoin` false for the end of a
    // range).
    void paint(QPlainTextEdit& edit, QPainter& painter, const QRect& area, const QTextBlock& first,
               QPointF offset, const std::function<QRectF(const QTextBlock&)>& placeOf,
               const std::function<int(int, bool)>& toDoc) const;

private:
    QList<Finding> marks_;
    int longest_ = 0;
};
