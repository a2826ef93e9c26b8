#pragma once

#include <QScrollBar>

// A horizontal bar that sets a value in a dialog: reached with Tab, moved by
// the arrow keys the way its thumb moves (Right and Up raise the value), and
// framed while it has the keyboard, which the style does not show for a bar.
class ValueBar : public QScrollBar {
    Q_OBJECT
public:
    ValueBar(int low, int high, int value, int smallStep, int largeStep, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
