/*
 * Converts between a six-digit colour text and three numbers. splitColourText() hands
 * two-character slices to readPair(), and joinColourText() strings hexPair() results together.
 */
#include "core/builders/ColourText.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

bool skipped(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

int readPair(QStringView pair)
{
    int value = 0;
    for (const QChar c : pair) {
        if (skipped(c))
            continue;
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        // Moves the digits read so far up one place: "1A" gives 1 * 16 + 10 = 26, and a lone "F"
        // gives 15.
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

ColourValues splitColourText(const QString& text)
{
    const QStringView view(text);
    // mid() past the end gives an empty view, which reads as 0.
    return {readPair(view.mid(0, 2)), readPair(view.mid(2, 2)), readPair(view.mid(4, 2))};
}

QString hexPair(int value)
{
    // The width of 2 pads but does not cut, so a value above 255 would take three digits.
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString joinColourText(const ColourValues& colour)
{
    return hexPair(colour.red) + hexPair(colour.green) + hexPair(colour.blue);
}
