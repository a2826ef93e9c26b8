/*
 * Reduces two texts to the single stretch that differs, by matching from the start and then from
 * the end.
 */
#include "core/history/TextDiff.h"

#include <algorithm>

PageChange changeBetween(QStringView before, QStringView after, int offset, int latest)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    // For "foo" to "fooo" with `latest` 1, the head stops at 1 and the added "o" lands there
    // instead of at 3.
    const qsizetype headLimit = latest < offset ? shorter : std::min<qsizetype>(shorter, latest - offset);
    qsizetype head = 0;
    while (head < headLimit && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // The tail may not overlap the head: "aa" to "aaa" gives head 2, tail 0.
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    PageChange change;
    change.at = offset + int(head);
    change.removed = before.sliced(head, before.size() - head - tail).toString();
    change.added = after.sliced(head, after.size() - head - tail).toString();
    return change;
}
