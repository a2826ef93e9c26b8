#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The names the helps at the keyboard know, all in lower case and sorted:
// HTML5's elements and the older ones the editor's own commands write, and
// each element's attributes.
const QStringList& htmlElementNames();
// The attributes of `element` (any case): its own and the global ones,
// sorted; the global ones alone for an element not known.
QStringList htmlAttributeNames(QStringView element);

// The characters a tag's or an attribute's name is made of.
bool isNameChar(QChar c);
