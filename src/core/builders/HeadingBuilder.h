#pragma once

#include "core/settings/TagOptions.h"

#include <QString>

// The heading dialog's alignment buttons, by their index in the button array.
enum class HeadingAlign { Left = 0, Justify = 1, Centre = 2, None = 3, Right = 4 };

struct HeadingFields {
    int size = 1;  // 1 to 6
    QString image;
    HeadingAlign align = HeadingAlign::None;
    bool wordWrap = true;
};

// "<Hn ...>" and "</Hn>".
TagPair buildHeading(const HeadingFields& fields);
