#pragma once

#include "core/settings/TagOptions.h"

#include <QString>

enum class LineAlign { Left, Middle, Right };

struct LineFields {
    QString image;
    bool shading = true;
    LineAlign align = LineAlign::Middle;
    int size = 2;     // 1 to 10
    int width = 100;  // 1 to 100, per cent
    // Shading, alignment, size and width are Netscape attributes.
    bool netscapeTags = true;
};

// A lone tag: "<Hr ...>" with an empty right tag.
TagPair buildLine(const LineFields& fields);
