#include "core/text/ReferenceContexts.h"

#include <QString>

namespace {

enum class State {
    Text,         // also the text of title and textarea, where references count
    TagOpen,      // after '<'
    TagName,
    InTag,        // between attributes
    AttrName,
    AfterName,
    BeforeValue,
    Quoted,
    Unquoted,
    Comment,
    Declaration,  // <!DOCTYPE ...>, <?...>, </ not followed by a letter
    Raw,          // script, style and the like, up to their end tag
};

bool isSpace(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}
bool isLetter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char16_t lower(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}

bool readsRaw(const QString& name)
{
    static const char* const kRaw[] = {"script", "style", "xmp", "iframe", "noembed",
                                       "noframes", "noscript", "plaintext"};
    for (const char* r : kRaw) {
        if (name == QLatin1String(r))
            return true;
    }
    return false;
}
bool readsEscapable(const QString& name)
{
    return name == QLatin1String("title") || name == QLatin1String("textarea");
}

// A reference to a C1 control reads as the Windows-1252 character of that
// byte, and one to a NUL or a surrogate as U+FFFD: no reference stands for
// those.
bool noReferenceFor(char16_t c, char16_t next)
{
    return c == 0 || (c >= 0x80 && c < 0xA0) || QChar::isLowSurrogate(c) ||
           (QChar::isHighSurrogate(c) && !QChar::isLowSurrogate(next));
}

bool referencesCount(State s)
{
    return s == State::Text || s == State::Quoted || s == State::Unquoted;
}

}  // namespace

qsizetype firstUnreferenced(QStringView text, const std::vector<qsizetype>& offsets)
{
    if (offsets.empty())
        return -1;
    State state = State::Text;
    QString tag;        // the name of the tag being read, lower case
    bool endTag = false;
    QString rawEnd;     // inside raw or escapable text: the tag that ends it
    char16_t quote = 0;
    size_t next = 0;
    const qsizetype n = text.size();
    const auto startsAt = [&](qsizetype i, const char* s) {
        for (qsizetype k = 0; s[k]; ++k) {
            if (i + k >= n || lower(text[i + k].unicode()) != char16_t(s[k]))
                return false;
        }
        return true;
    };
    // Whether "</name" followed by a space, '/' or '>' starts at i.
    const auto endTagAt = [&](qsizetype i) {
        if (i + 2 + rawEnd.size() > n || text[i] != u'<' || text[i + 1] != u'/')
            return false;
        for (qsizetype k = 0; k < rawEnd.size(); ++k) {
            if (lower(text[i + 2 + k].unicode()) != rawEnd[k].unicode())
                return false;
        }
        const qsizetype after = i + 2 + rawEnd.size();
        return after >= n || isSpace(text[after].unicode()) || text[after] == u'/' ||
               text[after] == u'>';
    };
    const auto tagEnds = [&] {
        state = State::Text;
        if (!endTag && (readsRaw(tag) || readsEscapable(tag))) {
            rawEnd = tag;
            state = readsEscapable(tag) ? State::Text : State::Raw;
        }
    };
    // After an attribute's name: its value, the tag's end, or the next one.
    const auto endsName = [&](char16_t c) {
        if (c == u'=')
            state = State::BeforeValue;
        else if (c == u'>')
            tagEnds();
        else if (c == u'/')
            state = State::InTag;
        else
            return false;
        return true;
    };

    for (qsizetype i = 0; i < n && next < offsets.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The state this character is read in.
        switch (state) {
        case State::Text:
            if (c == u'<') {
                if (!rawEnd.isEmpty()) {
                    // Only the end tag ends raw or escapable text.
                    if (endTagAt(i)) {
                        rawEnd.clear();
                        state = State::TagOpen;
                    }
                } else {
                    state = State::TagOpen;
                }
            }
            break;
        case State::Raw:
            if (c == u'<' && endTagAt(i)) {
                rawEnd.clear();
                state = State::TagOpen;
            }
            break;
        case State::TagOpen:
            if (isLetter(c)) {
                tag = QChar(lower(c));
                endTag = false;
                state = State::TagName;
            } else if (c == u'/' && i + 1 < n && isLetter(text[i + 1].unicode())) {
                endTag = true;
                tag.clear();
                state = State::TagName;
                ++i;
                tag = QChar(lower(text[i].unicode()));
            } else if (startsAt(i, "!--")) {
                // "<!-->" and "<!--->" end where they begin.
                qsizetype close = text.indexOf(u"-->", i + 3);
                if (startsAt(i + 3, ">"))
                    close = i + 1;
                else if (startsAt(i + 3, "->"))
                    close = i + 2;
                state = State::Comment;
                // Everything up to the end of the comment is in it.
                const qsizetype end = close < 0 ? n : close + 3;
                while (next < offsets.size() && offsets[next] < end) {
                    if (offsets[next] >= i)
                        return offsets[next];
                    ++next;
                }
                i = end - 1;
                state = State::Text;
                continue;
            } else if (c == u'!' || c == u'?' || c == u'/') {
                state = State::Declaration;
            } else {
                // A '<' that opens nothing is text, and so is this character.
                state = State::Text;
                --i;
                continue;
            }
            break;
        case State::TagName:
            if (isSpace(c) || c == u'/') {
                state = State::InTag;
            } else if (c == u'>') {
                tagEnds();
            } else {
                tag += QChar(lower(c));
            }
            break;
        case State::InTag:
            if (c == u'>')
                tagEnds();
            else if (!isSpace(c) && c != u'/')
                state = State::AttrName;
            break;
        case State::AttrName:
            if (isSpace(c))
                state = State::AfterName;
            else
                endsName(c);
            break;
        case State::AfterName:
            if (!isSpace(c) && !endsName(c))
                state = State::AttrName;
            break;
        case State::BeforeValue:
            if (c == u'"' || c == u'\'') {
                quote = c;
                state = State::Quoted;
            } else if (c == u'>') {
                tagEnds();
            } else if (!isSpace(c)) {
                state = State::Unquoted;
            }
            break;
        case State::Quoted:
            if (c == quote)
                state = State::InTag;
            break;
        case State::Unquoted:
            if (isSpace(c))
                state = State::InTag;
            else if (c == u'>')
                tagEnds();
            break;
        case State::Comment:
            break;
        case State::Declaration:
            if (c == u'>')
                state = State::Text;
            break;
        }
        if (offsets[next] == i) {
            if (noReferenceFor(c, i + 1 < n ? text[i + 1].unicode() : 0))
                return i;
            // A character that changes the state is markup (a '<', a quote),
            // never one of those asked about: the state it leaves is its own.
            if (!referencesCount(state))
                return i;
            ++next;
        } else if (offsets[next] < i) {
            ++next;
        }
    }
    return -1;
}
