/*
 * Copies markup from front to back into a second string, changing case only inside tags. One index
 * marks the next unread character; copy() and fold() append the source up to a given position and
 * move the index there, so output keeps the order of the input. run() chooses between a comment, a
 * tag and a plain character, and tag() hands each attribute value to value() with a flag telling
 * whether it may be folded.
 */
#include "core/text/TagCase.h"

#include <algorithm>
#include <array>

namespace {

// Attributes whose values are keywords HTML reads in any case. A typed value
// (a name, a URL, a colour, a number) belongs to an attribute not listed.
constexpr std::array<const char*, 34> kKeywordAttributes{
    "align",     "autocomplete", "behavior", "checked",  "clear",    "compact",
    "crossorigin", "declare",    "defer",    "dir",      "direction", "disabled",
    "frame",     "hidden",       "ismap",    "loading",  "method",   "multiple",
    "nohref",    "noresize",     "noshade",  "nowrap",   "preload",  "readonly",
    "rules",     "scope",        "scrolling", "selected", "shape",   "spellcheck",
    "translate", "type",         "valign",   "wrap",
};

bool keywordValued(QStringView attribute)
{
    return std::any_of(kKeywordAttributes.begin(), kKeywordAttributes.end(), [&](const char* k) {
        return attribute.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
    });
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Keeps a reference to the markup, not a copy, so the string has to outlive the object.
class Folder {
public:
    Folder(const QString& markup, TagCase fold) : s_(markup), upper_(fold == TagCase::Upper)
    {
        out_.reserve(s_.size());
    }

    QString run()
    {
        while (i_ < s_.size()) {
            // A comment is passed through whole, so that a "<b>" inside it is not taken for a tag.
            if (QStringView(s_).mid(i_).startsWith(u"<!--"))
                comment();
            else if (tagStartsAt(i_))
                tag();
            else
                out_ += s_.at(i_++);
        }
        return out_;
    }

private:
    // These three tests answer false past the end, which lets callers look ahead without a bounds
    // check of their own.
    bool at(qsizetype i, char16_t c) const { return i < s_.size() && s_.at(i) == c; }
    bool letterAt(qsizetype i) const { return i < s_.size() && isAsciiLetter(s_.at(i)); }
    bool spaceAt(qsizetype i) const { return i < s_.size() && s_.at(i).isSpace(); }

    // "<name", "</name" or "<!name"; any other "<" is text.
    bool tagStartsAt(qsizetype i) const
    {
        if (!at(i, u'<'))
            return false;
        return letterAt(i + 1) || ((at(i + 1, u'/') || at(i + 1, u'!')) && letterAt(i + 2));
    }

    void copy(qsizetype to)
    {
        out_ += QStringView(s_).mid(i_, to - i_);
        i_ = to;
    }

    void fold(qsizetype to)
    {
        const QStringView part = QStringView(s_).mid(i_, to - i_);
        // Folding can change the length ("ß" becomes "SS" in upper case), so the index moves by
        // the source range, not by what was appended.
        out_ += upper_ ? part.toString().toUpper() : part.toString().toLower();
        i_ = to;
    }

    void comment()
    {
        // The search starts behind the four opening characters, so their dashes cannot also close
        // the comment. Without a "-->" the rest of the text belongs to it.
        const qsizetype end = s_.indexOf(QStringLiteral("-->"), i_ + 4);
        copy(end < 0 ? s_.size() : end + 3);
    }

    qsizetype nameEnd(qsizetype i) const
    {
        while (i < s_.size() && !spaceAt(i) && !at(i, u'/') && !at(i, u'>') && !at(i, u'='))
            ++i;
        return i;
    }

    qsizetype skipSpace(qsizetype i) const
    {
        while (spaceAt(i))
            ++i;
        return i;
    }

    // Folding <A HREF="X.htm" Align=LEFT> to lower case gives <a href="X.htm" align=left>: both
    // names change, but only the second is in the keyword list, so only its value does.
    void tag()
    {
        copy(i_ + (letterAt(i_ + 1) ? 1 : 2));
        fold(nameEnd(i_));
        while (i_ < s_.size() && !at(i_, u'>')) {
            if (spaceAt(i_) || at(i_, u'/')) {
                copy(i_ + 1);
                continue;
            }
            // A stray "=" starts a name, as HTML reads it.
            qsizetype end = nameEnd(at(i_, u'=') ? i_ + 1 : i_);
            const QStringView name = QStringView(s_).mid(i_, end - i_);
            const bool keyword = keywordValued(name);
            fold(end);
            // Only looks ahead: without an "=" the index stays right after the name, and the loop
            // copies the spaces itself.
            const qsizetype equals = skipSpace(i_);
            if (!at(equals, u'='))
                continue;
            copy(skipSpace(equals + 1));
            value(keyword);
        }
        if (at(i_, u'>'))
            copy(i_ + 1);
    }

    void value(bool keyword)
    {
        qsizetype start = i_;
        qsizetype end = i_;
        const bool quoted = at(i_, u'"') || at(i_, u'\'');
        if (quoted) {
            start = i_ + 1;
            // Only the same kind of quote closes the value, so a ">" or the other quote inside is
            // part of it.
            end = s_.indexOf(s_.at(i_), start);
            if (end < 0)
                end = s_.size();
        } else {
            while (end < s_.size() && !spaceAt(end) && !at(end, u'>'))
                ++end;
        }
        copy(start);
        const QStringView text = QStringView(s_).mid(start, end - start);
        // A character reference keeps its name, and a list's one-letter
        // numbering type ("a", "A", "i", "I") differs by case.
        if (keyword && !text.contains(u'&') && text.size() > 1)
            fold(end);
        else
            copy(end);
        if (quoted && end < s_.size())
            copy(end + 1);
    }

    const QString& s_;
    const bool upper_;
    qsizetype i_ = 0;
    QString out_;
};

}  // namespace

QString foldTagCase(const QString& markup, TagCase fold)
{
    return Folder(markup, fold).run();
}
