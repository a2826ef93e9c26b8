/*
 * Keeps a string with one selection, a start and a length held inside the text, and raises its
 * notifications only after the fields have their new state.
 */
#include "core/text/TextBuffer.h"

#include "core/text/TextSearch.h"

#include <algorithm>

TextBuffer::TextBuffer(const QString& text) : text_(text) {}

void TextBuffer::setText(const QString& text)
{
    text_ = text;
    selStart_ = 0;
    selLength_ = 0;
    raiseChange();
    raiseSelChange();
}

void TextBuffer::setSelStart(int start)
{
    selStart_ = std::clamp(start, 0, length());
    selLength_ = 0;
    raiseSelChange();
}

void TextBuffer::setSelLength(int length)
{
    // Cut to what follows the start: with 6 characters and selStart_ at 2, a length of 10 becomes
    // 4. Set the start first, as setSelStart() resets the length.
    selLength_ = std::clamp(length, 0, this->length() - selStart_);
    raiseSelChange();
}

QString TextBuffer::selText() const
{
    return text_.mid(selStart_, selLength_);
}

void TextBuffer::setSelText(const QString& text)
{
    PageChange change;
    // Filled in before the replacement, while selText() and selection() still give the old state.
    if (recordsChanges())
        change = {selStart_, selText(), text, selection(), {selStart_ + int(text.size()), 0}};
    text_.replace(selStart_, selLength_, text);
    selStart_ += int(text.size());
    selLength_ = 0;
    if (recordsChanges())
        raisePageChange(change);
    raiseChange();
    raiseSelChange();
}

int TextBuffer::find(const QString& what, int start, int end, SearchOptions options)
{
    const int at = findText(text_, what, start, end, options);
    if (at >= 0) {
        selStart_ = at;
        selLength_ = int(what.size());
        raiseSelChange();
    }
    return at;
}
