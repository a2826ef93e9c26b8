#include "gui/editor/ColouredText.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <vector>

namespace {

QPen penOf(const QTextCharFormat& format, const QPen& otherwise)
{
    const QBrush brush = format.foreground();
    return brush.style() == Qt::NoBrush ? otherwise : QPen(brush, 0);
}

// A stretch of a line drawn in one pen.
struct Stretch {
    int from;
    int to;
    QPen pen;
};

// Draws a line's text, stretch by stretch. The line's glyphs are fetched
// once and each is drawn in the pen of the stretch its place on the line
// falls in, which holds where the stretches lie left to right; otherwise
// (text running right to left) each stretch's glyphs are fetched apart.
void drawStretches(QPainter& painter, const QTextLine& line, const QPointF& origin,
                   const std::vector<Stretch>& stretches)
{
    if (stretches.empty())
        return;
    if (stretches.size() == 1) {
        painter.setPen(stretches.front().pen);
        line.draw(&painter, origin);
        return;
    }
    std::vector<qreal> lefts;
    lefts.reserve(stretches.size());
    bool inOrder = true;
    for (const Stretch& s : stretches) {
        lefts.push_back(line.cursorToX(s.from));
        inOrder = inOrder && (lefts.size() == 1 || lefts.back() >= lefts[lefts.size() - 2]);
    }
    inOrder = inOrder && line.cursorToX(stretches.back().to) >= lefts.back();
    if (!inOrder) {
        for (const Stretch& s : stretches) {
            painter.setPen(s.pen);
            for (const QGlyphRun& run : line.glyphRuns(s.from, s.to - s.from))
                painter.drawGlyphRun(origin, run);
        }
        return;
    }
    // A glyph starts where its first character does; a hair's breadth
    // keeps rounding from moving it back into the stretch before.
    const auto stretchAt = [&lefts](qreal x) {
        const auto it = std::upper_bound(lefts.begin(), lefts.end(), x + 1.0 / 64);
        return it == lefts.begin() ? 0 : int(it - lefts.begin()) - 1;
    };
    QGlyphRun part;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        part.setRawFont(run.rawFont());
        part.setFlags(run.flags());
        const int n = int(glyphs.size());
        for (int first = 0; first < n;) {
            const int k = stretchAt(places[first].x());
            int last = first + 1;
            while (last < n && stretchAt(places[last].x()) == k)
                ++last;
            painter.setPen(stretches[size_t(k)].pen);
            part.setRawData(glyphs.constData() + first, places.constData() + first, last - first);
            painter.drawGlyphRun(origin, part);
            first = last;
        }
    }
}

}  // namespace

void drawColoured(QPainter& painter, const QTextLayout& layout, const QPointF& offset,
                  const QList<QTextLayout::FormatRange>& colours,
                  const QList<QTextLayout::FormatRange>& selections, const QRectF& clip)
{
    const QPointF origin = offset + layout.position();
    const QPen textPen = painter.pen();
    const int lineCount = layout.lineCount();
    auto colour = colours.cbegin();
    std::vector<Stretch> selected;
    std::vector<Stretch> stretches;
    for (int i = 0; i < lineCount; ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal top = origin.y() + line.y();
        if (clip.isValid() && top > clip.bottom())
            break;
        const int from = line.textStart();
        const int to = from + line.textLength();
        while (colour != colours.cend() && colour->start + colour->length <= from)
            ++colour;
        if (clip.isValid() && top + line.height() < clip.top())
            continue;

        // The selections' backgrounds first, the text over them, as the
        // layout draws them: a line selected whole to the end of its text, a
        // part to whole pixels, neither over the blanks the line wraps after, and a selection that reaches the end of the
        // block's last line a narrow box for its line break.
        selected.clear();
        for (const QTextLayout::FormatRange& s : selections) {
            const int sEnd = s.start + s.length;
            if (s.start > to || sEnd <= from)
                continue;
            const bool startsIn = from <= s.start;
            const bool endsIn = sEnd <= to;
            const int a = std::max(s.start, from);
            const int b = std::min(sEnd, to);
            const QBrush background = s.format.background();
            if (background.style() != Qt::NoBrush) {
                const QRectF whole(origin.x() + line.x(), top, line.naturalTextWidth(), line.height());
                if (to == from || !(startsIn || endsIn)) {
                    painter.fillRect(whole, background);
                } else if (a < b) {
                    qreal x1 = line.cursorToX(a);
                    qreal x2 = line.cursorToX(b);
                    if (x2 < x1)
                        std::swap(x1, x2);
                    // Blanks a line wraps after are not shown selected.
                    x2 = std::min(x2, line.x() + line.naturalTextWidth());
                    if (x2 > x1)
                        painter.fillRect(QRectF(origin.x() + x1, top, x2 - x1, line.height()).toAlignedRect(),
                                     background);
                }
                if (!endsIn && i == lineCount - 1)
                    painter.fillRect(QRectF(whole.right(), top, line.height() / 4, line.height()),
                                     background);
            }
            if (a < b && s.format.foreground().style() != Qt::NoBrush)
                selected.push_back({a, b, penOf(s.format, textPen)});
        }
        std::sort(selected.begin(), selected.end(),
                  [](const Stretch& x, const Stretch& y) { return x.from < y.from; });

        // The line's stretches in order, each in one pen; where a selection
        // stands, its pen takes over from the colours.
        stretches.clear();
        const auto add = [&](int a, int b, const QPen& pen) {
            if (a >= b)
                return;
            if (!stretches.empty() && stretches.back().pen == pen)
                stretches.back().to = b;
            else
                stretches.push_back({a, b, pen});
        };
        const auto addSelected = [&](int a, int b, const QPen& pen) {
            for (const Stretch& s : selected) {
                if (s.to <= a || s.from >= b)
                    continue;
                add(a, s.from, pen);
                add(std::max(a, s.from), std::min(b, s.to), s.pen);
                a = std::min(b, s.to);
            }
            add(a, b, pen);
        };
        int at = from;
        for (auto c = colour; c != colours.cend() && c->start < to; ++c) {
            const int a = std::max(c->start, from);
            const int b = std::min(c->start + c->length, to);
            addSelected(at, a, textPen);
            addSelected(a, b, penOf(c->format, textPen));
            at = b;
        }
        addSelected(at, to, textPen);
        drawStretches(painter, line, origin, stretches);
    }
    painter.setPen(textPen);
}
