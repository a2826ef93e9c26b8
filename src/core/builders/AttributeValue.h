#pragma once

#include <QString>

// A value as it is written after "NAME=", so that a browser reads back what
// was typed. One that HTML reads whole without quotes is written exactly as
// given. One it would cut short or misread (a blank or other white space, a
// quote, "=", "<", ">", "`", an "&" before a letter, a digit or "#", which
// would be taken for a character reference, or nothing at all) is put in
// double quotes, with '"' written as "&quot;" and such an "&" as "&amp;".
QString attributeValue(const QString& value);
