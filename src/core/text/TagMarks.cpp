/*
 * Turns the Tag spans of successive pieces into a list of TagMark entries. read() feeds the
 * characters of those spans, with their page positions, to tagCharacter(), a state machine that
 * opens an entry at "<", gathers its name and completes it at ">". The state lasts between calls,
 * so a tag may run over several pieces.
 */
#include "core/text/TagMarks.h"

void TagReader::read(QStringView text, int position, const std::vector<HtmlSpan>& spans)
{
    for (const HtmlSpan& span : spans) {
        if (span.token != HtmlToken::Tag)
            continue;
        for (int i = span.start; i < span.start + span.length; ++i)
            tagCharacter(text[i], position + i);
    }
}

void TagReader::tagCharacter(QChar c, int at)
{
    // A tag's characters are "<", its name, "/", "=" and ">": its name is the
    // run of them after "<" or "</" that nothing else interrupts.
    const bool follows = at == last_ + 1;
    last_ = at;
    switch (within_) {
    case Within::Out:
        if (c == u'<') {
            tags_.push_back({at, at + 1, QString(), false, false, false});
            within_ = Within::Name;
            slashLast_ = false;
        }
        return;
    case Within::Lost:
        if (c == u'>')
            within_ = Within::Out;
        return;
    case Within::Name: {
        TagMark& tag = tags_.back();
        if (follows && c == u'/' && tag.name.isEmpty() && !tag.closing) {
            tag.closing = true;
            tag.end = at + 1;
            return;
        }
        if (follows && c != u'/' && c != u'=' && c != u'>') {
            tag.name.append(c.toLower());
            tag.end = at + 1;
            return;
        }
        // No return here, since the character that ends the name may itself be the ">" or a "/":
        // in "<br/>" the "/" goes on to set slashLast_, and the ">" then marks the tag
        // self-closed.
        within_ = Within::In;
        break;
    }
    case Within::In:
        break;
    }
    TagMark& tag = tags_.back();
    if (c == u'>') {
        tag.selfClosed = !tag.closing && slashLast_;
        tag.end = at + 1;
        tag.complete = true;
        within_ = Within::Out;
        return;
    }
    tag.end = at + 1;
    slashLast_ = c == u'/';
}
