#pragma once

#include <QRect>

class QWidget;

// Window measures are kept in twips (1440 to the inch) and turned into pixels
// with the screen's logical resolution at the widget boundary.
class Twips {
public:
    explicit Twips(double dotsPerInch = 96.0) : dpi_(dotsPerInch) {}
    static Twips forWidget(const QWidget* widget);

    int toPixels(int twips) const;
    int fromPixels(int pixels) const;
    QRect toPixels(int left, int top, int width, int height) const;

private:
    double dpi_;
};
