/*
 * Looks through the start of a page, as bytes or as UTF-16 text, for the charset it declares.
 * Prescan walks the markup with one forward-moving index, and run hands each meta tag to meta,
 * which reads its attributes and decides whether they name a usable charset. Only when no meta
 * does is xmlDeclaration tried. The positions returned index the input itself, so each unit read
 * into a value must give exactly one byte.
 */
#include "core/io/CharsetPrescan.h"

#include "core/io/TextEncoding.h"

#include <QList>

namespace {

// Unit is char for bytes and char16_t for text; positions count in that unit.
template <typename Unit>
class Prescan {
public:
    Prescan(const Unit* data, qsizetype size) : p_(data), n_(size) {}

    DeclaredCharset run()
    {
        while (i_ < n_) {
            if (startsWith("<!--")) {
                // The dashes that open it may close it too ("<!-->").
                const qsizetype close = find("-->", i_ + 2);
                if (close < 0)
                    return {};
                i_ = close + 3;
                continue;
            }
            // The character after the name is checked so that a longer name such as "<metadata" is
            // treated as an ordinary tag.
            if (startsWithNoCase("<meta") && i_ + 5 < n_ && (isSpace(at(i_ + 5)) || at(i_ + 5) == '/')) {
                i_ += 5;
                // When the tag names nothing usable, meta has still moved i_ past it and the
                // search goes on from there.
                if (DeclaredCharset found = meta(); found.found())
                    return found;
                if (i_ >= n_)
                    return {};
                continue;
            }
            if (at(i_) == '<' && i_ + 1 < n_ &&
                (isLetter(at(i_ + 1)) || (at(i_ + 1) == '/' && i_ + 2 < n_ && isLetter(at(i_ + 2))))) {
                // A tag: its attributes are read so that a '>' inside a quoted
                // value does not end it.
                while (i_ < n_ && !isSpace(at(i_)) && at(i_) != '>')
                    ++i_;
                Attribute a;
                while (attribute(a)) {
                }
                if (i_ >= n_)
                    return {};
                ++i_;
                continue;
            }
            // Markup that is no tag, such as a doctype, ends at the next '>' with no regard for
            // quotes. An XML declaration is passed over here too and read separately by
            // xmlDeclaration.
            if (startsWith("<!") || startsWith("</") || startsWith("<?")) {
                const qsizetype close = find(">", i_ + 2);
                if (close < 0)
                    return {};
                i_ = close + 1;
                continue;
            }
            ++i_;
        }
        return {};
    }

private:
    struct Attribute {
        QByteArray name;
        QByteArray value;
        qsizetype valueFrom = -1;
        qsizetype valueTo = -1;
    };

    static bool isSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
    static bool isLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    // Anything beyond ASCII becomes the single byte 0x7F. This keeps an offset in a name or value
    // equal to the offset in the input, which meta needs to place a label.
    static char lower(char16_t c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c < 0x80 ? c : 0x7F); }

    char16_t at(qsizetype i) const
    {
        // Going through uchar keeps bytes from 0x80 up from being sign-extended where char is
        // signed.
        if constexpr (sizeof(Unit) == 1)
            return char16_t(uchar(p_[i]));
        else
            return char16_t(p_[i]);
    }
    bool startsWith(const char* s) const
    {
        for (qsizetype k = 0; s[k]; ++k) {
            if (i_ + k >= n_ || at(i_ + k) != char16_t(s[k]))
                return false;
        }
        return true;
    }
    bool startsWithNoCase(const char* s) const
    {
        // `s` must be given in lower case, since only the input is folded.
        for (qsizetype k = 0; s[k]; ++k) {
            if (i_ + k >= n_ || lower(at(i_ + k)) != s[k])
                return false;
        }
        return true;
    }
    qsizetype find(const char* s, qsizetype from) const
    {
        for (qsizetype k = from; k < n_; ++k) {
            qsizetype m = 0;
            while (s[m] && k + m < n_ && at(k + m) == char16_t(s[m]))
                ++m;
            if (!s[m])
                return k;
        }
        return -1;
    }
    void skipSpace()
    {
        while (i_ < n_ && isSpace(at(i_)))
            ++i_;
    }

    // One attribute of a tag; false at its end ('>' or the end of the bytes).
    bool attribute(Attribute& a)
    {
        a = Attribute();
        while (i_ < n_ && (isSpace(at(i_)) || at(i_) == '/'))
            ++i_;
        // The '>' is left unread, so the caller steps over it and can tell a finished tag from
        // input that ran out.
        if (i_ >= n_ || at(i_) == '>')
            return false;
        for (;; ++i_) {
            if (i_ >= n_)
                return false;
            const char16_t c = at(i_);
            // A '=' with no name before it is taken as the first character of the name.
            if (c == '=' && !a.name.isEmpty()) {
                ++i_;
                return value(a);
            }
            if (isSpace(c))
                break;
            // An attribute without a value. The character stays for the next call, which skips a
            // '/' or ends the tag at '>'.
            if (c == '/' || c == '>')
                return true;
            a.name.append(lower(c));
        }
        skipSpace();
        if (i_ >= n_)
            return false;
        // Another attribute begins here, as in "disabled checked", where the space ended a name
        // that has no value.
        if (at(i_) != '=')
            return true;
        ++i_;
        return value(a);
    }

    // Expects i_ just past the '='. False means the input ran out before the value ended, so what
    // was gathered may be cut short.
    bool value(Attribute& a)
    {
        skipSpace();
        if (i_ >= n_)
            return false;
        const char16_t c = at(i_);
        if (c == '"' || c == '\'') {
            // The range lies inside the quotes, while i_ ends up past the closing one.
            a.valueFrom = ++i_;
            for (; i_ < n_; ++i_) {
                if (at(i_) == c) {
                    a.valueTo = i_++;
                    return true;
                }
                a.value.append(lower(at(i_)));
            }
            return false;
        }
        // Nothing stands between '=' and '>', so the value is empty and its positions stay -1.
        if (c == '>')
            return true;
        a.valueFrom = i_;
        for (; i_ < n_; ++i_) {
            // A '/' does not end an unquoted value; it becomes part of it.
            if (isSpace(at(i_)) || at(i_) == '>') {
                a.valueTo = i_;
                return true;
            }
            a.value.append(lower(at(i_)));
        }
        return false;
    }

    // The charset named in a meta's content ("text/html; charset=x"): where
    // it starts and ends within the value, or -1.
    static std::pair<qsizetype, qsizetype> charsetInContent(const QByteArray& v)
    {
        // The value is already in lower case. "text/html; charset=utf-8" gives 19 and 24: the word
        // starts at 11, the '=' is at 18 and the label runs to the end.
        qsizetype k = 0;
        for (;;) {
            const qsizetype at = v.indexOf("charset", k);
            if (at < 0)
                return {-1, -1};
            k = at + 7;
            while (k < v.size() && isSpace(uchar(v[k])))
                ++k;
            // The word without a '=' is no declaration, so the search resumes after it.
            if (k >= v.size() || v[k] != '=')
                continue;
            ++k;
            while (k < v.size() && isSpace(uchar(v[k])))
                ++k;
            if (k >= v.size())
                return {-1, -1};
            if (v[k] == '"' || v[k] == '\'') {
                // A quote that is never closed means no charset, not one that runs to the end.
                const qsizetype end = v.indexOf(v[k], k + 1);
                if (end < 0)
                    return {-1, -1};
                return {k + 1, end};
            }
            qsizetype end = k;
            while (end < v.size() && !isSpace(uchar(v[end])) && v[end] != ';')
                ++end;
            return {k, end};
        }
    }

    DeclaredCharset meta()
    {
        QList<QByteArray> names;
        bool gotPragma = false;
        int needPragma = -1;  // unset, no, yes
        DeclaredCharset charset;
        Attribute a;
        bool more = true;
        while (more) {
            more = attribute(a);
            // A charset already seen is dropped as well, because the tag was not read to its end.
            if (!more && i_ >= n_)
                return {};  // cut off by the limit
            // The first of several attributes with the same name counts. The empty name is what
            // the end of the tag leaves.
            if (a.name.isEmpty() || names.contains(a.name))
                continue;
            names.append(a.name);
            if (a.name == "http-equiv") {
                gotPragma = gotPragma || a.value == "content-type";
            } else if (a.name == "content" && !charset.found()) {
                // A charset attribute seen earlier keeps this from being read, and one that comes
                // later replaces what is found here.
                const auto [from, to] = charsetInContent(a.value);
                if (from >= 0) {
                    // Offsets within the value are moved to offsets in the input.
                    charset = {a.value.mid(from, to - from), a.valueFrom + from, a.valueFrom + to};
                    needPragma = 1;
                }
            } else if (a.name == "charset") {
                charset = {a.value, a.valueFrom, a.valueTo};
                needPragma = 0;
            }
        }
        if (i_ < n_)
            ++i_;  // the '>'
        // Checked only after the whole tag, since http-equiv may stand before or after content. A
        // charset taken from content needs it; a charset attribute does not. A label that
        // declaredEncoding does not know is passed over, so a later meta can still count.
        if (needPragma < 0 || (needPragma == 1 && !gotPragma) || !charset.found() ||
            !declaredEncoding(charset.label))
            return {};
        return charset;
    }

    const Unit* p_;
    qsizetype n_;
    qsizetype i_ = 0;
};

// <?xml version="1.0" encoding="..."?> at the very start.
template <typename Unit>
DeclaredCharset xmlDeclaration(const Unit* p, qsizetype n)
{
    const auto at = [p](qsizetype i) { return char16_t(sizeof(Unit) == 1 ? uchar(p[i]) : p[i]); };
    const char* open = "<?xml";
    // Matched from the first unit and in lower case only, so even a space in front rules the
    // declaration out.
    for (qsizetype k = 0; k < 5; ++k) {
        if (k >= n || at(k) != char16_t(open[k]))
            return {};
    }
    qsizetype end = 5;
    while (end + 1 < n && !(at(end) == '?' && at(end + 1) == '>'))
        ++end;
    const char* key = "encoding";
    // The bound leaves at least one unit after the eight of the key, and keeps the match inside
    // the declaration.
    for (qsizetype i = 5; i + 8 < end; ++i) {
        qsizetype m = 0;
        while (key[m] && at(i + m) == char16_t(key[m]))
            ++m;
        if (key[m])
            continue;
        qsizetype k = i + 8;
        while (k < end && (at(k) == ' ' || at(k) == '\t' || at(k) == '\n' || at(k) == '\r'))
            ++k;
        // The first "encoding" decides: if it is malformed, no later one is tried.
        if (k >= end || at(k) != '=')
            return {};
        ++k;
        while (k < end && (at(k) == ' ' || at(k) == '\t' || at(k) == '\n' || at(k) == '\r'))
            ++k;
        if (k >= end || (at(k) != '"' && at(k) != '\''))
            return {};
        const char16_t quote = at(k);
        const qsizetype from = k + 1;
        qsizetype to = from;
        while (to < end && at(to) != quote)
            ++to;
        if (to >= end)
            return {};
        QByteArray label;
        // One byte per unit here too, with '?' for anything beyond ASCII.
        for (qsizetype c = from; c < to; ++c)
            label.append(at(c) < 0x80 ? char(at(c)) : '?');
        label = label.toLower();
        if (!declaredEncoding(label))
            return {};
        return {label, from, to, true};
    }
    return {};
}

template <typename Unit>
DeclaredCharset prescan(const Unit* data, qsizetype size, qsizetype limit)
{
    // Cutting the size here makes the limit act as the end of the input for both searches.
    const qsizetype n = std::min(size, limit);
    if (DeclaredCharset meta = Prescan<Unit>(data, n).run(); meta.found())
        return meta;
    return xmlDeclaration(data, n);
}

}  // namespace

DeclaredCharset declaredCharset(QByteArrayView bytes, qsizetype limit)
{
    return prescan(bytes.data(), bytes.size(), limit);
}

DeclaredCharset declaredCharset(QStringView text, qsizetype limit)
{
    return prescan(text.utf16(), text.size(), limit);
}
