#pragma once

#include "core/text/HtmlColours.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Where a name can be completed: after "<" or "</" in text (an element's),
// after a blank in a start tag (an attribute's).
enum class NameKind { None, Element, EndElement, Attribute };

struct NamePlace {
    NameKind kind = NameKind::None;
    qsizetype from = 0;  // where the name typed so far starts in the line
    QString typed;       // the name typed so far
    // The raw element ("script", "style") whose end tag alone fits here, or,
    // for an attribute, the tag's element (empty: its "<" lies before the line).
    QString element;
    bool operator==(const NamePlace&) const = default;
};

// The place at the end of `line` (a line's text up to the caret, or the end
// of one), lexed from `start`, the state the line starts in.
NamePlace namePlaceAt(QStringView line, HtmlState start);

// The element of the tag `line` leaves open at its end (lexed from `start`);
// empty when it opens none there, `*endTag` set when that tag is an end tag.
QString tagOpenAtEnd(QStringView line, HtmlState start, bool* endTag = nullptr);

// The names that continue `typed` (any case), in the list's order.
QStringList namesContinuing(const QStringList& names, QStringView typed);

// `name` (lower case) in the case the tag case option puts in: 0 upper,
// 1 lower, otherwise as the person writes: "TA" makes "TABLE", "Ta" and "T"
// "Table", "ta" "table".
QString nameInCase(const QString& name, QStringView typed, int tagCase);

// The element names of custom tags' left tags ("<Blink>" gives "blink").
QStringList elementNamesOf(const QStringList& tags);
