#include "gui/widgets/ValueBar.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

ValueBar::ValueBar(int low, int high, int value, int smallStep, int largeStep, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setRange(low, high);
    setSingleStep(smallStep);
    setPageStep(largeStep);
    setValue(value);
    // A scroll bar's keys start inverted, made for a vertical bar beside a
    // page; on a horizontal bar that turns Left into a raise.
    setInvertedControls(false);
    setFocusPolicy(Qt::StrongFocus);
}

void ValueBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Some styles frame the focus only once Tab has moved it; a bar shows it
    // also when it has the keyboard from the start.
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}
