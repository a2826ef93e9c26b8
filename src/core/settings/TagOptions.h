#pragma once

#include <QString>

// The three tag-insertion preferences, program-wide.
struct TagOptions {
    int tagCase = 2;          // 0 upper case, 1 lower case, anything else as written
    int cursorPlacement = 1;  // 1 caret between the tags, anything else after them
    int centreStyle = 0;      // 0 "<P align=center>", anything else "<Center>"
    friend bool operator==(const TagOptions&, const TagOptions&) = default;
};

struct TagPair {
    QString left;
    QString right;
    friend bool operator==(const TagPair&, const TagPair&) = default;
};
