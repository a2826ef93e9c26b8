/*
 * Turns constant tables of space-separated names into the lists that name completion offers. The
 * element list is built and sorted once, on the first call, and handed out by reference. The
 * attribute tables are also split once, but each call joins the global names with one element's
 * own into a fresh list, sorts it and returns it by value. The character test at the end stands
 * apart from the tables: it tells a caller that scans a line how far a name reaches.
 */
#include "core/text/HtmlNames.h"

#include <QHash>

#include <algorithm>

namespace {

// HTML5's elements, and the older ones the commands write (big, blink,
// center, font, isindex, lh, nobr, tt).
constexpr const char* kElements[] = {
    "a", "abbr", "address", "area", "article", "aside", "audio", "b", "base", "bdi", "bdo", "big",
    "blink", "blockquote", "body", "br", "button", "canvas", "caption", "center", "cite", "code",
    "col", "colgroup", "data", "datalist", "dd", "del", "details", "dfn", "dialog", "div", "dl", "dt",
    "em", "embed", "fieldset", "figcaption", "figure", "font", "footer", "form", "h1", "h2", "h3",
    "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html", "i", "iframe", "img", "input", "ins",
    "isindex", "kbd", "label", "legend", "lh", "li", "link", "main", "map", "mark", "menu", "meta",
    "meter", "nav", "nobr", "noscript", "object", "ol", "optgroup", "option", "output", "p", "param",
    "picture", "pre", "progress", "q", "rp", "rt", "ruby", "s", "samp", "script", "search",
    "section", "select", "slot", "small", "source", "span", "strong", "style", "sub", "summary",
    "sup", "table", "tbody", "td", "template", "textarea", "tfoot", "th", "thead", "time", "title",
    "tr", "track", "tt", "u", "ul", "var", "video", "wbr",
};

// Split at single spaces on first use, so the text must have exactly one space between two names.
// The literals are joined with nothing between them, so each line but the last ends in a space:
// without it "hidden" and "id" would become the one name "hiddenid". A doubled space would put an
// empty name in the list.
constexpr const char* kGlobal =
    "accesskey autocapitalize autofocus class contenteditable dir draggable enterkeyhint hidden "
    "id inert inputmode is lang nonce onblur onchange onclick ondblclick onfocus oninput onkeydown "
    "onkeypress onkeyup onload onmousedown onmousemove onmouseout onmouseover onmouseup onsubmit "
    "popover role spellcheck style tabindex title translate";

// Each element's own attributes, the older ones this editor's dialogs write
// (align, bgcolor, border, ...) among them.
constexpr struct {
    // In lower case, as the lookup lowers what it is asked for: a key such as "TD" would never be
    // found. One row an element, since a second row for the same one would replace the first in
    // the hash, not add to it.
    const char* element;
    // Spaced as the global names are, with a trailing space wherever a literal goes on in the next
    // line.
    const char* names;
} kOwn[] = {
    {"a", "download href hreflang name ping referrerpolicy rel target type"},
    {"area", "alt coords download href ping referrerpolicy rel shape target"},
    {"audio", "autoplay controls crossorigin loop muted preload src"},
    {"base", "href target"},
    {"blockquote", "cite"},
    {"body", "alink background bgcolor link text vlink"},
    {"br", "clear"},
    {"button", "disabled form formaction formenctype formmethod formnovalidate formtarget name "
               "popovertarget type value"},
    {"canvas", "height width"},
    {"caption", "align"},
    {"col", "span width"},
    {"colgroup", "span width"},
    {"data", "value"},
    {"del", "cite datetime"},
    {"details", "name open"},
    {"dialog", "open"},
    {"div", "align"},
    {"embed", "height src type width"},
    {"fieldset", "disabled form name"},
    {"font", "color face size"},
    {"form", "accept-charset action autocomplete enctype method name novalidate target"},
    {"h1", "align"}, {"h2", "align"}, {"h3", "align"}, {"h4", "align"}, {"h5", "align"},
    {"h6", "align"},
    {"hr", "align noshade size width"},
    {"html", "manifest xmlns"},
    {"iframe", "allow allowfullscreen height loading name referrerpolicy sandbox src srcdoc width"},
    {"img", "align alt border crossorigin decoding fetchpriority height hspace ismap loading "
            "referrerpolicy sizes src srcset usemap vspace width"},
    {"input", "accept alt autocomplete checked dirname disabled form formaction formenctype "
              "formmethod formnovalidate formtarget height list max maxlength min minlength "
              "multiple name pattern placeholder readonly required size src step type value width"},
    {"ins", "cite datetime"},
    {"isindex", "prompt"},
    {"label", "for form"},
    {"li", "type value"},
    {"link", "as crossorigin href hreflang integrity media referrerpolicy rel sizes type"},
    {"map", "name"},
    {"meta", "charset content http-equiv name"},
    {"meter", "high low max min optimum value"},
    {"object", "data form height name type usemap width"},
    {"ol", "reversed start type"},
    {"optgroup", "disabled label"},
    {"option", "disabled label selected value"},
    {"output", "for form name"},
    {"p", "align"},
    {"param", "name value"},
    {"progress", "max value"},
    {"q", "cite"},
    {"script", "async crossorigin defer integrity nomodule referrerpolicy src type"},
    {"select", "autocomplete disabled form multiple name required size"},
    {"slot", "name"},
    {"source", "height media sizes src srcset type width"},
    {"style", "media"},
    {"table", "align bgcolor border cellpadding cellspacing width"},
    {"td", "align bgcolor colspan headers rowspan valign width"},
    {"template", "shadowrootmode"},
    {"textarea", "autocomplete cols dirname disabled form maxlength minlength name placeholder "
                 "readonly required rows wrap"},
    {"th", "abbr align bgcolor colspan headers rowspan scope valign width"},
    {"time", "datetime"},
    {"tr", "align bgcolor valign"},
    {"track", "default kind label src srclang"},
    {"ul", "type"},
    {"video", "autoplay controls crossorigin height loop muted playsinline poster preload src width"},
};

// Takes a half-open range, so an empty one gives an empty list. The names are plain ASCII, which
// Latin-1 reads unchanged.
QStringList listOf(const char* const* begin, const char* const* end)
{
    QStringList out;
    for (auto p = begin; p != end; ++p)
        out.push_back(QString::fromLatin1(*p));
    return out;
}

// Sorts its own copy, taken by value, so that a static list can be set up in one expression and
// stay const.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

const QStringList& htmlElementNames()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // good between calls. Sorting here means that a new entry in the table need not be put in its
    // alphabetical place.
    static const QStringList names = sorted(listOf(std::begin(kElements), std::end(kElements)));
    return names;
}

// For "H1" the key becomes "h1", whose own list is "align"; after the sort it stands between
// "accesskey" and "autocapitalize".
QStringList htmlAttributeNames(QStringView element)
{
    // The rows are split once into a hash, so that later calls cost one lookup and the joining,
    // not a walk through the table.
    static const QHash<QString, QStringList> own = [] {
        QHash<QString, QStringList> h;
        for (const auto& e : kOwn)
            h.insert(QString::fromLatin1(e.element), QString::fromLatin1(e.names).split(u' '));
        return h;
    }();
    static const QStringList global = QString::fromLatin1(kGlobal).split(u' ');
    // An element with no row, known or not, gets an empty list from value(), which leaves the
    // global names alone.
    QStringList names = global + own.value(element.toString().toLower());
    names.sort();
    // Lets a name stand both among the global ones and in an element's row without being offered
    // twice.
    names.removeDuplicates();
    return names;
}

// ASCII only, so an accented letter ends a name. Digits are needed for "h1" and the hyphen for
// "http-equiv". The test says nothing of the first character: a caller that wants a name to start
// with a letter has to check that itself.
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
           u == '_' || u == ':' || u == '.';
}
