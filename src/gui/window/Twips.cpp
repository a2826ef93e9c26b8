/*
 * Scales lengths between twips and pixels, rounding to the nearest whole unit.
 */
#include "gui/window/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

Twips Twips::forWidget(const QWidget* widget)
{
    if (widget)
        return Twips(widget->logicalDpiY());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return Twips(screen->logicalDotsPerInchY());
    return Twips();
}

int Twips::toPixels(int twips) const
{
    // At 96 dots per inch 15 twips make one pixel, so 390 gives 26; halves round away from zero.
    return int(std::lround(twips * dpi_ / 1440.0));
}

int Twips::fromPixels(int pixels) const
{
    return int(std::lround(pixels * 1440.0 / dpi_));
}

QRect Twips::toPixels(int left, int top, int width, int height) const
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
