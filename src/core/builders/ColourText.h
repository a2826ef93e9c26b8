#pragma once

#include <QString>

// A colour as its red, green and blue components, 0 to 255 each.
struct ColourValues {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const ColourValues&, const ColourValues&) = default;
};

// Reads the hexadecimal pairs in characters 1-2, 3-4 and 5-6 of a colour text
// as red, green and blue. Each pair is read as far as it goes: blanks, tabs
// and line feeds are skipped, any other character that is not a hexadecimal
// digit ends it, and a pair with no digit (or missing) counts as 0.
ColourValues splitColourText(const QString& text);

// A component as exactly two upper-case hexadecimal digits ("0A", "FF").
QString hexPair(int value);

// The six-digit colour text of three components, red first ("FF8000").
QString joinColourText(const ColourValues& colour);
