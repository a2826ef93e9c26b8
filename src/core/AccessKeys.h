#pragma once

#include <QStringList>

// Menu captions with an access key each: the first letter or digit of the
// caption not yet taken in the same menu, marked with "&". Captions that keep
// no free letter stay as they are; a literal "&" is doubled.
QStringList withAccessKeys(const QStringList& captions);
