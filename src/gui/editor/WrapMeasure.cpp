#include "gui/editor/WrapMeasure.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

qreal WrapMeasure::advance(QChar c) const
{
    if (advances_.empty()) {
        advances_.assign(0x10000, -1.0f);
        const QFontMetricsF metrics(edit_.font());
        spaceAdvance_ = metrics.horizontalAdvance(QLatin1Char(' '));
        tabAdvance_ = std::max<qreal>(edit_.tabStopDistance(), spaceAdvance_);
        widest_ = metrics.maxWidth();
        margin_ = metrics.horizontalAdvance(QLatin1Char('M'));
    }
    float& known = advances_[c.unicode()];
    if (known < 0) {
        if (c == QLatin1Char('\t'))
            known = float(tabAdvance_);
        else if (c.isSurrogate())
            known = float(widest_) / 2;  // each half: a pair is as wide as the widest
        else
            known = float(QFontMetricsF(edit_.font()).horizontalAdvance(c));
    }
    return known;
}

qreal WrapMeasure::lineWidth() const
{
    advance(QLatin1Char(' '));
    // The room the control leaves for text, less a character, so that a
    // piece never wraps inside itself; a control not laid out yet gets the
    // room of a modest window.
    const qreal room = edit_.viewport()->width() - 2 * edit_.document()->documentMargin() -
                       edit_.cursorWidth() - margin_;
    return std::max(room, 40 * margin_);
}

int WrapMeasure::firstLineEnd(QStringView text) const
{
    // As the control wraps: after the last blank that fits (a '>' or a ','
    // will do as well), else after the last character that fits.
    const qreal room = lineWidth();
    const float* known = advances_.data();
    qreal used = 0;
    int lastCut = -1;
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = text[i];
        const float width = known[c.unicode()];
        used += width >= 0 ? width : advance(c);
        if (used > room && i > 0) {
            // Blanks may stand past the edge.
            if (c == QLatin1Char(' '))
                return i + 1;
            if (lastCut > 0)
                return lastCut;
            return text[i - 1].isHighSurrogate() && i > 1 ? i - 1 : i;
        }
        if (isCutAfter(c))
            lastCut = i + 1;
    }
    return size;
}
