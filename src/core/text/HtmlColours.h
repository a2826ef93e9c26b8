#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

// What a run of a page's characters is, for colouring the page as HTML.
enum class HtmlToken : std::uint8_t {
    Text,         // plain text: not coloured
    Tag,          // "<", the tag's name, "=", "/" and ">"
    Attribute,    // an attribute's name
    Value,        // an attribute's value, its quotes included
    Comment,      // "<!-- ... -->"
    Declaration,  // "<!DOCTYPE ...>", "<?...>"
    Entity,       // "&amp;", "&#233;"
    Script,       // the text inside <script> and <style>, all of one kind
};

struct HtmlSpan {
    int start = 0;
    int length = 0;
    HtmlToken token = HtmlToken::Text;
    bool operator==(const HtmlSpan&) const = default;
};

// Where the colouring stands between two lines: inside a tag, a quote, a
// comment, ... It fits in HtmlState's low kHtmlStateBits bits.
using HtmlState = std::uint16_t;
inline constexpr HtmlState kHtmlStart = 0;
inline constexpr int kHtmlStateBits = 10;

// Colours one line of a page, starting in `state`; returns the state after it.
// A line held in pieces is coloured piece by piece: `joined` says the next
// piece goes on with this one, and `ahead` then holds that piece's first
// characters (a few suffice), so that "<!--" or "</script" cut by the join is
// still seen whole. Spans of plain text are not listed; `spans` may be null
// when only the state is wanted.
HtmlState colourHtml(QStringView line, QStringView ahead, bool joined, HtmlState state,
                     std::vector<HtmlSpan>* spans);

// What the place a state stands for is, for the helps at the keyboard.
enum class HtmlPlace : std::uint8_t {
    Text,
    TagName,    // in a tag's name, after "<" or "</"
    InTag,      // between a tag's attributes, or in an attribute's name
    Value,      // after "=", or in a value
    Comment,
    Declaration,
    Script,     // inside <script>
    Style,      // inside <style>
};
HtmlPlace htmlPlace(HtmlState state);
// Whether `state` lies inside a tag: after its "<name" and before its ">".
bool htmlInTag(HtmlState state);
