#pragma once

// The helps at the keyboard a page control gives, each a switch of the
// Custom menu, off until the person turns it on.
struct WritingHelps {
    bool closeTags = false;      // "</" puts in the end tag of the element still open
    bool completeNames = false;  // a list of element and attribute names to choose from
    bool lineNumbers = false;    // a gutter with the lines' numbers
    bool operator==(const WritingHelps&) const = default;
};
