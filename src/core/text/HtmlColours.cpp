/*
 * Colours a page's HTML with a state machine that carries what it knows from line to line in one
 * small number. colourHtml builds a Lexer for a single piece of text; run unpacks the state, steps
 * through the characters while appending spans, and packs the state again. Pieces must therefore
 * go through in page order, each starting from the state the one before it returned. A step either
 * consumes characters or changes the kind and has the same character read again. htmlPlace and
 * htmlInTag answer from a packed state alone, without the text.
 */
#include "core/text/HtmlColours.h"

#include <QString>

namespace {

// The values are part of the packed state: Text stays first because kHtmlStart is 0, and Entity
// last because unpack takes it as the upper bound. Four bits leave room for three more kinds.
enum Kind : std::uint8_t {
    Text,
    TagName,      // after "<" or "</", in the tag's name
    InTag,        // between a tag's attributes
    AttrName,
    AfterAttr,    // blanks after an attribute's name: "=" or the next one may follow
    BeforeValue,  // after "="
    ValueDq,
    ValueSq,
    ValueBare,
    Comment,
    Declaration,  // "<!...>" and "<?...>", to the next ">"
    Raw,          // inside <script> or <style>
    Entity,       // after "&", in the reference's name
};

// Which raw element a tag opens (while in the tag), or is inside (Raw).
enum RawElement : std::uint8_t { NoRaw, ScriptElement, StyleElement };

// The state's fields: the kind in bits 0-3, the raw element in 4-5, the
// dashes a comment has just seen in 6-7, and in 8-9 how many characters of
// the next piece belong to a start ("<!--", "</") already coloured.
struct Fields {
    Kind kind;
    RawElement raw;
    int dashes;
    // At most 3: the longest start is "<!--", and its "<" is always in the piece already read.
    int skip;
};

Fields unpack(HtmlState state)
{
    // A state no line leaves (a damaged mark) reads as plain text.
    const Kind kind = Kind(state & 0xF);
    const RawElement raw = RawElement((state >> 4) & 0x3);
    if (kind > Entity || raw > StyleElement)
        return {Text, NoRaw, 0, 0};
    // Only these kinds are entered by a start of several characters, so a skip stored with another
    // kind is dropped.
    const bool canSkip = kind == TagName || kind == Comment || kind == Declaration;
    return {kind, raw, (state >> 6) & 0x3, canSkip ? (state >> 8) & 0x3 : 0};
}

HtmlState pack(const Fields& f)
{
    // Nothing is masked, so each field must already fit its bits. A comment that has just seen two
    // dashes packs to 9 | (2 << 6) = 137.
    return HtmlState(f.kind | (f.raw << 4) | (f.dashes << 6) | (f.skip << 8));
}

bool isBlank(QChar c)
{
    // Control characters and the null character count as blanks too. The paragraph separator lies
    // far above the space and needs its own test.
    return c.unicode() <= ' ' || c == QChar::ParagraphSeparator;
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isReferenceChar(QChar c)
{
    const char16_t u = c.unicode();
    // The position of "#" is not checked, so "&a#1" is coloured as one reference.
    return isAsciiLetter(c) || (u >= '0' && u <= '9') || u == '#';
}

class Lexer {
public:
    Lexer(QStringView line, QStringView ahead, bool joined, std::vector<HtmlSpan>* spans)
        : line_(line), ahead_(ahead), joined_(joined), spans_(spans)
    {
    }

    HtmlState run(HtmlState state)
    {
        f_ = unpack(state);
        qsizetype i = std::min<qsizetype>(f_.skip, line_.size());
        if (i > 0)
            mark(0, i, spanOf(f_.kind));
        f_.skip = 0;
        const qsizetype n = line_.size();
        while (i < n)
            i = step(i);
        // For a piece that is just "<" with "!--" ahead, tagStart returns 4 against a length of 1,
        // which leaves a skip of 3.
        if (i > n) {
            // A start that reached into the next piece: its rest is coloured there.
            f_.skip = int(std::min<qsizetype>(i - n, 3));
        }
        // A join is no line break: a name or bare value cut there must go on in the next piece, so
        // its kind is kept.
        if (!joined_)
            endOfLine();
        return pack(f_);
    }

private:
    // The character at `i`: in the line, then in the next piece when the line
    // goes on there, else a line break; past that, nothing (a null character).
    QChar at(qsizetype i) const
    {
        if (i < line_.size())
            return line_[i];
        i -= line_.size();
        // The line break keeps a start from being matched across two real lines: "<" at a line's
        // end is followed by a blank, not by the next line's text.
        if (!joined_)
            return i == 0 ? QChar(u'\n') : QChar();
        return i < ahead_.size() ? ahead_[i] : QChar();
    }

    // Whether `name` (lower case) stands at `i` as a whole tag name.
    bool nameAt(qsizetype i, QLatin1StringView name) const
    {
        for (qsizetype k = 0; k < name.size(); ++k) {
            if (at(i + k).toLower() != QLatin1Char(name[k]))
                return false;
        }
        // The character after the name decides: "<scripted>" is not a script tag. A null means
        // that `ahead` ran out, and the name is then taken as whole. "</script" cut after its "<"
        // needs eight characters ahead, the one after the name included.
        const QChar after = at(i + name.size());
        return after.isNull() || isBlank(after) || after == u'>' || after == u'/';
    }

    // Where the next `a` or `b` stands from `i` on, or the line's end: the
    // characters between change nothing.
    qsizetype skipTo(qsizetype i, char16_t a, char16_t b) const
    {
        // Callers looking for a single character pass it twice. `i` may equal the line's length,
        // and that length is then returned.
        const char16_t* const begin = line_.utf16();
        const char16_t* p = begin + i;
        const char16_t* const end = begin + line_.size();
        while (p < end && *p != a && *p != b)
            ++p;
        return p - begin;
    }

    void mark(qsizetype from, qsizetype length, HtmlToken token)
    {
        if (!spans_ || token == HtmlToken::Text)
            return;
        // A start such as "<!--" may be marked past the line's end; the part beyond it is cut here
        // and coloured by the next run.
        length = std::min(length, line_.size() - from);
        if (length <= 0)
            return;
        // Steps often mark one character at a time, so touching runs of one token are joined:
        // "<b>" is marked three times but gives one span of length 3. Nothing here clears the
        // vector, so a span left from another line could be lengthened by mistake.
        if (!spans_->empty()) {
            HtmlSpan& last = spans_->back();
            if (last.token == token && last.start + last.length == from) {
                last.length += int(length);
                return;
            }
        }
        spans_->push_back({int(from), int(length), token});
    }

    static HtmlToken spanOf(Kind kind)
    {
        switch (kind) {
        case Comment:
            return HtmlToken::Comment;
        case Declaration:
            return HtmlToken::Declaration;
        default:
            return HtmlToken::Tag;
        }
    }

    qsizetype closeTag(qsizetype i)
    {
        mark(i, 1, HtmlToken::Tag);
        // An opening <script> or <style> tag set `raw`, so its text follows as Raw. "<script/>"
        // does the same, since the slash is not looked at.
        f_.kind = f_.raw != NoRaw ? Raw : Text;
        return i + 1;
    }

    // One step from `i`; returns where the next one starts.
    qsizetype step(qsizetype i)
    {
        // Where a case returns `i` itself, it must have changed the kind first, or run would loop
        // forever.
        const QChar c = line_[i];
        switch (f_.kind) {
        case Text:
            if (c == u'<')
                return tagStart(i);
            if (c == u'&' && isReferenceChar(at(i + 1))) {
                mark(i, 1, HtmlToken::Entity);
                f_.kind = Entity;
                return i + 1;
            }
            // The search starts after `i`, so an "&" that begins no reference is passed over as
            // text.
            return skipTo(i + 1, u'<', u'&');
        case Entity:
            if (isReferenceChar(c)) {
                mark(i, 1, HtmlToken::Entity);
                return i + 1;
            }
            f_.kind = Text;
            if (c == u';') {
                mark(i, 1, HtmlToken::Entity);
                return i + 1;
            }
            // The character that ended the reference is read again as text: in "&amp<b>" the "<"
            // still opens a tag.
            return i;
        case TagName:
            if (c == u'>')
                return closeTag(i);
            if (isBlank(c)) {
                f_.kind = InTag;
                return i + 1;
            }
            if (c == u'/' || c == u'=' || c == u'"' || c == u'\'') {
                f_.kind = InTag;
                return i;
            }
            mark(i, 1, HtmlToken::Tag);
            return i + 1;
        case InTag:
            if (isBlank(c))
                return i + 1;
            if (c == u'>')
                return closeTag(i);
            if (c == u'/' || c == u'=') {
                mark(i, 1, HtmlToken::Tag);
                return i + 1;
            }
            if (c == u'"' || c == u'\'') {
                // A value without a name: still a quote to close.
                f_.kind = BeforeValue;
                return i;
            }
            f_.kind = AttrName;
            return i;
        case AttrName:
            if (isBlank(c)) {
                f_.kind = AfterAttr;
                return i + 1;
            }
            if (c == u'=') {
                mark(i, 1, HtmlToken::Tag);
                f_.kind = BeforeValue;
                return i + 1;
            }
            if (c == u'>')
                return closeTag(i);
            if (c == u'/') {
                f_.kind = InTag;
                return i;
            }
            mark(i, 1, HtmlToken::Attribute);
            return i + 1;
        case AfterAttr:
            if (isBlank(c))
                return i + 1;
            if (c == u'=') {
                mark(i, 1, HtmlToken::Tag);
                f_.kind = BeforeValue;
                return i + 1;
            }
            // No "=" came, so the attribute has no value; InTag decides whether this character
            // closes the tag or begins another name.
            f_.kind = InTag;
            return i;
        case BeforeValue:
            if (isBlank(c))
                return i + 1;
            if (c == u'>')
                return closeTag(i);
            mark(i, 1, HtmlToken::Value);
            // The opening quote picks the only character that can end the value, so a ">" inside
            // quotes does not close the tag. In a bare value "/" and "=" are ordinary characters.
            f_.kind = c == u'"' ? ValueDq : c == u'\'' ? ValueSq : ValueBare;
            return i + 1;
        case ValueDq:
        case ValueSq: {
            const char16_t quote = f_.kind == ValueDq ? u'"' : u'\'';
            if (c == quote) {
                mark(i, 1, HtmlToken::Value);
                f_.kind = InTag;
                return i + 1;
            }
            // Without a closing quote this reaches the line's end and the kind stays, so a quoted
            // value runs on over lines.
            const qsizetype next = skipTo(i + 1, quote, quote);
            mark(i, next - i, HtmlToken::Value);
            return next;
        }
        case ValueBare:
            if (isBlank(c)) {
                f_.kind = InTag;
                return i + 1;
            }
            if (c == u'>')
                return closeTag(i);
            mark(i, 1, HtmlToken::Value);
            return i + 1;
        case Comment:
            if (c != u'-' && c != u'>') {
                const qsizetype next = skipTo(i + 1, u'-', u'>');
                mark(i, next - i, HtmlToken::Comment);
                f_.dashes = 0;
                return next;
            }
            mark(i, 1, HtmlToken::Comment);
            if (c == u'-') {
                // Held at 2 so that "--->" still closes the comment: the test below wants exactly
                // 2, and the packed field has only two bits.
                f_.dashes = std::min(f_.dashes + 1, 2);
            } else {
                if (c == u'>' && f_.dashes == 2)
                    f_.kind = Text;
                f_.dashes = 0;
            }
            return i + 1;
        case Declaration: {
            // A ">" at `i` itself must be tested first, as the search begins one further on. In
            // "<!DOCTYPE html>" the step from 2 finds ">" at 14, marks 13 characters and returns
            // 15.
            const qsizetype next = c == u'>' ? i : skipTo(i + 1, u'>', u'>');
            if (next < line_.size()) {
                f_.kind = Text;
                mark(i, next + 1 - i, HtmlToken::Declaration);
                return next + 1;
            }
            mark(i, next - i, HtmlToken::Declaration);
            return next;
        }
        case Raw:
            // Only the end tag of the element that was opened leaves Raw; "</b>" or "</style>"
            // inside a script stays script text.
            if (c == u'<' && at(i + 1) == u'/' &&
                nameAt(i + 2, f_.raw == StyleElement ? QLatin1StringView("style")
                                                     : QLatin1StringView("script"))) {
                mark(i, 2, HtmlToken::Tag);
                f_.kind = TagName;
                // Without this, closeTag would go back to Raw at the end tag's ">".
                f_.raw = NoRaw;
                return i + 2;
            }
            const qsizetype next = skipTo(i + 1, u'<', u'<');
            mark(i, next - i, HtmlToken::Script);
            return next;
        }
        return i + 1;
    }

    // A "<" in text: a tag, an end tag, a comment, a declaration, or just "<".
    qsizetype tagStart(qsizetype i)
    {
        const QChar next = at(i + 1);
        if (isAsciiLetter(next)) {
            mark(i, 1, HtmlToken::Tag);
            f_.kind = TagName;
            // The element is settled here, while the whole name can be looked at; later steps see
            // one character at a time and keep no name.
            f_.raw = nameAt(i + 1, QLatin1StringView("script"))  ? ScriptElement
                     : nameAt(i + 1, QLatin1StringView("style")) ? StyleElement
                                                                 : NoRaw;
            return i + 1;
        }
        if (next == u'/' && isAsciiLetter(at(i + 2))) {
            mark(i, 2, HtmlToken::Tag);
            f_.kind = TagName;
            f_.raw = NoRaw;
            return i + 2;
        }
        if (next == u'!') {
            // The count starts at 0 after the four characters, so the dashes of "<!--" do not help
            // close it: "<!-->" leaves the comment open. With a single dash, "<!-" begins a
            // declaration.
            if (at(i + 2) == u'-' && at(i + 3) == u'-') {
                mark(i, 4, HtmlToken::Comment);
                f_.kind = Comment;
                f_.dashes = 0;
                return i + 4;
            }
            mark(i, 2, HtmlToken::Declaration);
            f_.kind = Declaration;
            return i + 2;
        }
        if (next == u'?') {
            mark(i, 2, HtmlToken::Declaration);
            f_.kind = Declaration;
            return i + 2;
        }
        // "a < b" and "<3" stay plain text, and reading goes on after the "<".
        return i + 1;
    }

    // The line break after a line: a blank to whatever it ends.
    void endOfLine()
    {
        switch (f_.kind) {
        case TagName:
        case ValueBare:
            f_.kind = InTag;
            break;
        case AttrName:
            f_.kind = AfterAttr;
            break;
        case Entity:
            f_.kind = Text;
            break;
        default:
            break;
        }
        // Dashes do not count across a line break: "--" at a line's end and ">" on the next do not
        // close the comment.
        f_.dashes = 0;
    }

    // Both views are borrowed, so their text must outlive the Lexer.
    QStringView line_;
    QStringView ahead_;
    bool joined_;
    std::vector<HtmlSpan>* spans_;
    Fields f_{};
};

}  // namespace

HtmlState colourHtml(QStringView line, QStringView ahead, bool joined, HtmlState state,
                     std::vector<HtmlSpan>* spans)
{
    return Lexer(line, ahead, joined, spans).run(state);
}

// For a spot within a line, the state should come from a run with `joined` true: the end of a line
// turns TagName into InTag and ends a bare value.
HtmlPlace htmlPlace(HtmlState state)
{
    const Fields f = unpack(state);
    switch (f.kind) {
    case Text:
    case Entity:
        return HtmlPlace::Text;
    case TagName:
        return HtmlPlace::TagName;
    case InTag:
    case AttrName:
    case AfterAttr:
        return HtmlPlace::InTag;
    case BeforeValue:
    case ValueDq:
    case ValueSq:
    case ValueBare:
        return HtmlPlace::Value;
    case Comment:
        return HtmlPlace::Comment;
    case Declaration:
        return HtmlPlace::Declaration;
    case Raw:
        return f.raw == StyleElement ? HtmlPlace::Style : HtmlPlace::Script;
    }
    // Every kind has its case above and unpack lets no other through, so this only completes the
    // function.
    return HtmlPlace::Text;
}

// End tags count as well, and a ">" in a quoted value does not end the tag. Comments, declarations
// and raw text are outside.
bool htmlInTag(HtmlState state)
{
    const HtmlPlace place = htmlPlace(state);
    return place == HtmlPlace::TagName || place == HtmlPlace::InTag || place == HtmlPlace::Value;
}
