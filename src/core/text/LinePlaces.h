#pragma once

#include "core/text/PieceSearch.h"

#include <QString>

#include <optional>

class EditSurface;

// Where a place in the page's text stands among its lines. A line ends at
// '\n' or at U+2029, as the page shows both as a line break.
struct LinePlace {
    int line = 1;    // from 1
    int column = 1;  // from 1, in characters: a surrogate pair is one
    int lines = 1;   // how many lines the text has; an empty text has one
    friend bool operator==(const LinePlace&, const LinePlace&) = default;
};

// The line and column of `position` (in UTF-16 units, clamped to the text) and
// the text's line count, in one pass over the pieces: asked for when shown,
// never kept up to date at every caret move.
LinePlace linePlaceAt(const PieceSource& pieces, int position);
LinePlace linePlaceAt(const EditSurface& page, int position);

// Where line `line` (from 1) starts, clamped to the text: 0 or less is the
// first line, past the end the last. Reads no further than that line's start.
int lineStartOf(const PieceSource& pieces, int line);
int lineStartOf(const EditSurface& page, int line);

// Where column `column` (from 1, a surrogate pair one character) of line
// `line` stands: a line of 0 or less is the first, one past the last the
// text's end, and the column is held to the line's end. Reads no further
// than that place.
int placeOf(const PieceSource& pieces, int line, int column);
int placeOf(const EditSurface& page, int line, int column);

// The line number typed in a box: digits with an optional sign, blanks around
// them allowed; a number beyond int is held at int's ends. nullopt for an
// empty box or anything else.
std::optional<int> typedLineNumber(const QString& typed);
