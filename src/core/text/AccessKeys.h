#pragma once

#include <QStringList>

// Menu captions with an access key each: the first letter or digit of the
// caption not yet taken in the same menu, marked with "&". Captions that keep
// no free letter stay as they are; a literal "&" is doubled.
QStringList withAccessKeys(const QStringList& captions);

// A text shown in a menu or on a button as it is: every "&" doubled, so none
// is taken as an access key.
QString withoutAccessKeys(const QString& text);
