/*
 * Lets QString::indexOf propose matches and turns down those that fail the word test, giving up
 * once one runs past the range.
 */
#include "core/text/TextSearch.h"

bool isWholeWordAt(const QString& text, int pos, int len)
{
    const int after = pos + len;
    if (pos > 0 && text.at(pos - 1).isLetterOrNumber())
        return false;
    if (after < text.size() && text.at(after).isLetterOrNumber())
        return false;
    return true;
}

int findText(const QString& text, const QString& what, int start, int end, SearchOptions options)
{
    const int size = int(text.size());
    if (end < 0 || end > size)
        end = size;
    if (start < 0)
        start = 0;
    if (what.isEmpty() || start >= end)
        return -1;
    const Qt::CaseSensitivity cs =
        options.testFlag(SearchOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool wholeWord = options.testFlag(SearchOption::WholeWord);
    const int len = int(what.size());
    int from = start;
    while (from <= end - len) {
        const int at = int(text.indexOf(what, from, cs));
        if (at < 0 || at + len > end)
            return -1;
        if (!wholeWord || isWholeWordAt(text, at, len))
            return at;
        // Steps by one character, not by the match's length, because an overlapping match may
        // pass: in "xa a a" the whole word "a a" fails at 1 and is found at 3.
        from = at + 1;
    }
    return -1;
}
