#include "gui/editor/LineNumbers.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Room for at least this many digits, so the gutter does not widen at line 10.
constexpr int kLeastDigits = 3;
constexpr int kPadding = 4;  // pixels on either side of the numbers

QColor mixed(const QColor& a, const QColor& b, qreal ofB)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * ofB),
                            float(a.greenF() + (b.greenF() - a.greenF()) * ofB),
                            float(a.blueF() + (b.blueF() - a.blueF()) * ofB));
}

}  // namespace

LineNumbers::LineNumbers(QWidget* parent, Control control) : QWidget(parent), control_(std::move(control))
{
    setObjectName(QStringLiteral("linenumbergutter"));
}

LineNumbers::Colours LineNumbers::coloursIn(const QPalette& palette)
{
    // Drawn from the page's own base and text, so a dark palette gets light
    // numbers on a dark gutter.
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    return {mixed(base, text, 0.06), mixed(base, text, 0.75), text};
}

std::vector<LineNumbers::Shown> LineNumbers::shown(int top, int bottom) const
{
    std::vector<Shown> numbers;
    const int caret = control_.caretLine();
    bottom = std::min(bottom, height());
    for (QTextBlock b = control_.firstShown(); b.isValid(); b = b.next()) {
        const QRectF place = control_.placeShown(b);
        if (place.top() > bottom)
            break;
        if (place.bottom() < top || !b.isVisible())
            continue;
        // The other pieces of a line held in pieces go without.
        const int line = control_.lineOf(b);
        if (line == 0)
            continue;
        numbers.push_back({line, int(place.top()), line == caret});
    }
    return numbers;
}

int LineNumbers::widthNeeded() const
{
    const int digits = std::max(kLeastDigits, int(QString::number(control_.lineCount()).size()));
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(QString(digits, QLatin1Char('9'))) + 2 * kPadding;
}

void LineNumbers::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const Colours colours = coloursIn(palette());
    painter.fillRect(event->rect(), colours.background);
    const int lineHeight = fontMetrics().height();
    const int right = width() - kPadding;
    QFont bold = font();
    bold.setBold(true);
    // Only the lines in the area asked for.
    for (const Shown& s : shown(event->rect().top(), event->rect().bottom())) {
        painter.setFont(s.current ? bold : font());
        painter.setPen(s.current ? colours.current : colours.number);
        painter.drawText(QRect(0, s.top, right, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(s.line));
    }
}
