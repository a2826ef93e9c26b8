/*
 * Finds which name is being typed at the end of a line, and helps to pick and spell what completes
 * it. The name is read backwards from the end; the character before it suggests a kind, and the
 * HTML lexer, run from the line's starting state, confirms that the spot really is text, a raw
 * element or the inside of a tag. The result's `typed` is what the list filter and the case
 * function take as their prefix.
 */
#include "core/text/NamePlace.h"

#include "core/text/HtmlNames.h"

namespace {

bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isBlank(QChar c)
{
    return c.unicode() <= ' ';
}

// Only the state reached after the first `at` characters matters here, so no spans are collected.
HtmlPlace placeBefore(QStringView line, qsizetype at, HtmlState start)
{
    return htmlPlace(colourHtml(line.left(at), line.mid(at), true, start, nullptr));
}

}  // namespace

// "<td al" gives from 4, typed "al" and the attribute kind with element "td". After "=" no name is
// offered, since an attribute must follow a blank.
NamePlace namePlaceAt(QStringView line, HtmlState start)
{
    qsizetype k = line.size();
    while (k > 0 && isNameChar(line[k - 1]))
        --k;
    const QStringView typed = line.mid(k);
    // An empty name passes, so that a bare "<" already has a place; "<1" has none.
    if (!typed.isEmpty() && !isLetter(typed[0]))
        return {};
    NamePlace place;
    place.from = k;
    place.typed = typed.toString();
    if (k >= 2 && line[k - 1] == u'/' && line[k - 2] == u'<') {
        const HtmlPlace before = placeBefore(line, k - 2, start);
        // Inside a script or style a "</" can still close that element, while a lone "<" opens
        // nothing there.
        if (before == HtmlPlace::Text || before == HtmlPlace::Script || before == HtmlPlace::Style) {
            place.kind = NameKind::EndElement;
            if (before != HtmlPlace::Text)
                place.element = before == HtmlPlace::Script ? QStringLiteral("script") : QStringLiteral("style");
            return place;
        }
        return {};
    }
    if (k >= 1 && line[k - 1] == u'<') {
        if (placeBefore(line, k - 1, start) == HtmlPlace::Text) {
            place.kind = NameKind::Element;
            return place;
        }
        return {};
    }
    if (k >= 1 && isBlank(line[k - 1]) && placeBefore(line, k, start) == HtmlPlace::InTag) {
        // Must start false: it is left untouched when the tag's "<" is not on this line, and that
        // case still counts as an attribute, with an empty element.
        bool endTag = false;
        place.element = tagOpenAtEnd(line.left(k), start, &endTag);
        if (endTag)
            return {};
        place.kind = NameKind::Attribute;
        return place;
    }
    return {};
}

QString tagOpenAtEnd(QStringView line, HtmlState start, bool* endTag)
{
    std::vector<HtmlSpan> spans;
    colourHtml(line, {}, true, start, &spans);
    // The last "<" of a tag, unless a ">" came after it.
    for (auto s = spans.rbegin(); s != spans.rend(); ++s) {
        if (s->token != HtmlToken::Tag)
            continue;
        // Runs backwards and ends one below the span's start, which can be -1, so the index has to
        // be signed.
        for (qsizetype i = s->start + s->length - 1; i >= s->start; --i) {
            if (line[i] == u'>')
                return {};
            if (line[i] != u'<')
                continue;
            qsizetype k = i + 1;
            const bool end = k < line.size() && line[k] == u'/';
            if (end)
                ++k;
            if (endTag)
                *endTag = end;
            // The name keeps its case and is empty when nothing follows the "<".
            const qsizetype from = k;
            while (k < line.size() && isNameChar(line[k]))
                ++k;
            return line.mid(from, k - from).toString();
        }
    }
    return {};
}

// An empty `typed` lets every name through.
QStringList namesContinuing(const QStringList& names, QStringView typed)
{
    QStringList out;
    for (const QString& name : names) {
        if (name.startsWith(typed, Qt::CaseInsensitive))
            out.push_back(name);
    }
    return out;
}

QString nameInCase(const QString& name, QStringView typed, int tagCase)
{
    if (tagCase == 0)
        return name.toUpper();
    if (tagCase == 1 || typed.isEmpty() || !typed[0].isUpper())
        return name.toLower();
    // One capital alone cannot tell "TABLE" from "Table" and counts as the latter. Digits are not
    // lower case, so "H1" is all upper.
    bool allUpper = typed.size() >= 2;
    for (QChar c : typed)
        allUpper = allUpper && !c.isLower();
    if (allUpper)
        return name.toUpper();
    // Needs a `name` of at least one character.
    QString out = name.toLower();
    out[0] = out[0].toUpper();
    return out;
}

QStringList elementNamesOf(const QStringList& tags)
{
    QStringList out;
    for (const QString& tag : tags) {
        const QStringView t = QStringView(tag).trimmed();
        // Passes over end tags and comments, whose second character is no letter.
        if (t.size() < 2 || t[0] != u'<' || !isLetter(t[1]))
            continue;
        qsizetype k = 1;
        while (k < t.size() && isNameChar(t[k]))
            ++k;
        out.push_back(t.mid(1, k - 1).toString().toLower());
    }
    out.sort();
    out.removeDuplicates();
    return out;
}
