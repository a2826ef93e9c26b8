#pragma once

#include <QStringView>

#include <vector>

// Of `offsets` (ascending), the first whose character stands where HTML would
// not read a numeric character reference as that character: inside a script,
// a style or another element whose text is read raw, a comment, a doctype or
// other markup declaration, or a tag's or an attribute's name; or one that no
// reference stands for (a C1 control, NUL, a lone surrogate). -1 when every
// one stands in text or in an attribute value.
qsizetype firstUnreferenced(QStringView text, const std::vector<qsizetype>& offsets);
