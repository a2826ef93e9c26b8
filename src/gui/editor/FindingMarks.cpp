/*
 * Keeps the findings that name a place in the text and underlines them with a wavy line when the
 * page is drawn. set() replaces the list and sorts it by start, an order that lets at() and
 * paint() stop early. Findings are held in text positions; paint() turns them into document
 * positions through the function its caller gives.
 */
#include "gui/editor/FindingMarks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace {

QColor colourOf(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Error:
        return QColor(220, 0, 0);
    case FindingKind::Access:
        return QColor(0, 90, 220);
    case FindingKind::Warning:
        break;
    }
    return QColor(230, 140, 0);
}

void wave(QPainter& painter, qreal left, qreal right, qreal y)
{
    constexpr qreal kStep = 2;  // half a wave, and its height
    QPainterPath path(QPointF(left, y));
    bool up = true;
    // The last point is clamped to the right end, so the final stroke may be short: from 0 to 5
    // the points fall at 2, 4 and 5.
    for (qreal x = left + kStep; x < right + kStep; x += kStep, up = !up)
        path.lineTo(std::min(x, right), up ? y - kStep : y);
    painter.drawPath(path);
}

}  // namespace

void FindingMarks::set(const QList<Finding>& findings)
{
    marks_.clear();
    longest_ = 0;
    for (const Finding& f : findings) {
        // longest_ is taken from the kept findings alone; at() needs it to know how far back a
        // range that reaches its position can start.
        if (f.start >= 0) {
            marks_.append(f);
            longest_ = std::max(longest_, f.length);
        }
    }
    // Stable, so findings with the same start keep the order they came in, and at() tries them in
    // that order.
    std::stable_sort(marks_.begin(), marks_.end(),
                     [](const Finding& a, const Finding& b) { return a.start < b.start; });
}

// The pointer leads into marks_, so it holds only until the next set().
const Finding* FindingMarks::at(int position) const
{
    // Those that start before `position` by no more than the longest range.
    auto it = std::lower_bound(marks_.begin(), marks_.end(), position - longest_,
                               [](const Finding& f, int p) { return f.start < p; });
    // With a longest range of 10 and position 50, starts from 40 to 50 are tried, and the first
    // range that holds the position wins.
    for (; it != marks_.end() && it->start <= position; ++it) {
        if (position <= it->start + it->length)
            return &*it;
    }
    return nullptr;
}

void FindingMarks::paint(QPlainTextEdit& edit, QPainter& painter, const QRect& area,
                         const QTextBlock& first, QPointF offset,
                         const std::function<QRectF(const QTextBlock&)>& placeOf,
                         const std::function<int(int, bool)>& toDoc) const
{
    if (marks_.isEmpty() || !first.isValid())
        return;
    // The document's span on screen.
    const int shownFrom = first.position();
    int shownTo = shownFrom;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const QRectF r = placeOf(b).translated(offset);
        if (r.top() > area.bottom())
            break;
        shownTo = b.position() + b.length();
    }
    QTextDocument* doc = edit.document();
    painter.setRenderHint(QPainter::Antialiasing);
    auto it = std::lower_bound(marks_.begin(), marks_.end(), 0, [&](const Finding& f, int) {
        return toDoc(f.start + f.length, false) < shownFrom;
    });
    for (; it != marks_.end(); ++it) {
        const int from = toDoc(it->start, true);
        if (from > shownTo)
            break;
        // A finding at a line's end gets a mark one character wide.
        const int to = std::max(toDoc(it->start + it->length, false), from + 1);
        painter.setPen(QPen(colourOf(it->kind), 1));
        for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
            const QTextLayout* layout = b.layout();
            const QPointF top = placeOf(b).translated(offset).topLeft();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int lineStart = b.position() + line.textStart();
                const int lineEnd = lineStart + line.textLength();
                const int a = std::max(from, lineStart);
                // An empty line counts as one position, or it would be skipped below: for a
                // finding from 30 to 31 on an empty line at 30, z is 31.
                const int z = std::min(to, std::max(lineEnd, lineStart + 1));
                if (a >= z)
                    continue;
                qreal left = line.cursorToX(a - b.position());
                qreal right = line.cursorToX(z - b.position());
                // Room for one full wave, even where both ends share an x.
                if (right - left < 4)
                    right = left + 4;
                // Two pixels under the baseline, so the crests, kStep higher, just reach it.
                const qreal y = top.y() + line.y() + line.ascent() + 2;
                wave(painter, top.x() + left, top.x() + right, y);
            }
        }
    }
}
