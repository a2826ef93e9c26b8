#pragma once

#include <QString>

enum class TagCase { Upper, Lower };

// The tag-case preference applied to a piece of markup the editor is about to
// insert. Only what HTML reads without regard to case is folded: element and
// attribute names, and the values of the attributes that take a keyword
// ("align=center", "method=post", "type=checkbox"). Everything else is kept
// as written: text between tags, character references, comments, and the
// value of any other attribute, quoted or not (a file name, a URL, a
// description). A tag left open at the end (a left tag such as
// "<Base href=" whose ">" comes in the right tag) is read as far as it goes.
QString foldTagCase(const QString& markup, TagCase fold);
