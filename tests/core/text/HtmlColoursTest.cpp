/*
 * Checks the HTML colouring by turning its spans into strings with one letter per character, which
 * a case can spell out next to its input. A case is a list of pieces run through colourHtml in
 * order, with the state returned for one piece passed into the next, so constructs that cross line
 * ends and joins are covered. The last test looks at the state value itself: when it returns to
 * the start, how large it may get and what an impossible one does.
 */
#include "core/text/HtmlColours.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

// One letter per character: what colouring gave it. '.' plain text.
char letter(HtmlToken token)
{
    // There is no default, so a compiler that warns about unhandled enumerators points here when a
    // token is added. The '?' after the switch matches no expected string, so a token without a
    // letter fails its case.
    switch (token) {
    case HtmlToken::Text:
        return '.';
    case HtmlToken::Tag:
        return 'T';
    case HtmlToken::Attribute:
        return 'A';
    case HtmlToken::Value:
        return 'V';
    case HtmlToken::Comment:
        return 'C';
    case HtmlToken::Declaration:
        return 'D';
    case HtmlToken::Entity:
        return 'E';
    case HtmlToken::Script:
        return 'S';
    }
    return '?';
}

// Colours `pieces` in turn, the state carried; a piece ending in '|' goes on
// in the next one (a join), any other ends its line. Returns the letters of
// every piece, one string each.
QStringList colours(const QStringList& pieces)
{
    QStringList out;
    HtmlState state = kHtmlStart;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString piece = pieces[i];
        // The mark is cut off before colouring and gets no letter: "<!|" is coloured as "<!" and
        // expects "CC". A piece therefore cannot end in a real '|'.
        const bool joined = piece.endsWith(u'|');
        if (joined)
            piece.chop(1);
        // Up to 16 characters of the next piece, given only at a join. They settle what a cut
        // construct is: in "a<" followed by "/b>" the last '<' is a tag, while a '<' that ends its
        // line is text.
        QString ahead;
        if (joined && i + 1 < pieces.size())
            ahead = pieces[i + 1].left(16);
        std::vector<HtmlSpan> spans;
        // Spans count from the start of this piece, not of the whole text; only the state crosses
        // to the next piece.
        state = colourHtml(piece, ahead, joined, state, &spans);
        // Characters no span covers stay '.', so text reads the same whether colourHtml leaves it
        // out or reports it as a Text span.
        QString letters(piece.size(), u'.');
        for (const HtmlSpan& s : spans) {
            EXPECT_GE(s.start, 0);
            EXPECT_LE(s.start + s.length, piece.size());
            for (int k = s.start; k < s.start + s.length; ++k)
                letters[k] = QLatin1Char(letter(s.token));
        }
        out << letters;
    }
    return out;
}

// `expected` holds one string per piece, as long as the piece without its join mark; `what` is
// printed when the case fails.
struct Case {
    const char* what;
    QStringList pieces;
    QStringList expected;
};

class HtmlColouring : public ::testing::TestWithParam<Case> {};

TEST_P(HtmlColouring, GivesEachCharacterItsKind)
{
    const Case& c = GetParam();
    EXPECT_EQ(colours(c.pieces), c.expected) << c.what;
}

// clang-format off
const Case kCases[] = {
    {"plain text", {"Hello, world"}, {"............"}},
    {"a tag with attributes of each quoting",
     {R"(<a href="x" id='y' v=z n>t</a>)"},
     {R"(TT.AAAATVVV.AATVVV.ATV.AT.TTTT)"}},
    {"blanks around = and a self-closing tag",
     {"<br class = \"c\" />"},
     {"TTT.AAAAA.T.VVV.TT"}},
    {"an end tag with blanks", {"</p >"}, {"TTT.T"}},
    {"a comment", {"a<!-- b -->c"}, {".CCCCCCCCCC."}},
    {"a comment over three lines, dashes on a line end do not close it",
     {"<!-- one", "two --", "> three -->x"},
     {"CCCCCCCC", "CCCCCC", "CCCCCCCCCCC."}},
    {"a doctype and a processing instruction",
     {"<!DOCTYPE html><?xml v?>"},
     {"DDDDDDDDDDDDDDDDDDDDDDDD"}},
    {"entity and character references; a lone & is text",
     {"a &amp; &#233;&#x41; & b &c"},
     {"..EEEEE.EEEEEEEEEEEE.....EE"}},
    {"an unclosed quote colours the lines after it until it is closed",
     {"<a title=\"one", "two <b> three", "four\">x"},
     {"TT.AAAAATVVVV", "VVVVVVVVVVVVV", "VVVVVT."}},
    {"an unclosed tag goes on on the next line",
     {"<img", "src=a>b"},
     {"TTTT", "AAATVT."}},
    {"script content is one colour, tags inside it are not tags",
     {"<script>if (a<b) x='<p>';</script>t"},
     {"TTTTTTTT" "SSSSSSSSSSSSSSSSS" "TTTTTTTTT."}},
    {"style content, its end tag in any case, over two lines",
     {"<style type=\"t\">p {", "}</STYLE>q"},
     {"TTTTTT.AAAATVVVTSSS", "STTTTTTTT."}},
    {"a script with attributes opens raw text; </scripts> does not close it",
     {"<script src=\"a\"></scripts></script>"},
     {"TTTTTTT.AAATVVVT" "SSSSSSSSSS" "TTTTTTTTT"}},
    {"a tag cut by a join is coloured as one",
     {"x <a hr|", "ef=\"1\">y"},
     {"..TT.AA", "AATVVVT."}},
    {"a comment start cut by a join", {"<!|", "-- c -->d"}, {"CC", "CCCCCCCC."}},
    {"a comment end cut by a join", {"<!-- c -|", "->d"}, {"CCCCCCCC", "CC."}},
    {"an end tag start cut by a join", {"a<|", "/b>"}, {".T", "TTT"}},
    {"a script end cut by a join", {"<script>x</scr|", "ipt>y"}, {"TTTTTTTTSTTTTT", "TTTT."}},
    {"an entity cut by a join", {"&am|", "p;x"}, {"EEE", "EE."}},
    {"a quote that is closed repairs what follows", {"<a b=\"c\">d"}, {"TT.ATVVVT."}},
    {"< not starting a tag is text", {"a < b <1 <"}, {".........."}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, HtmlColouring, ::testing::ValuesIn(kCases));

TEST(HtmlColouringState, ComesBackToTextAndReadsOnlyItsBits)
{
    // After a closed construct the state is the start state again, whatever came before.
    HtmlState state = colourHtml(u"<p a=\"b\"><!-- c --> &amp; <?x?>", {}, false, kHtmlStart, nullptr);
    EXPECT_EQ(state, kHtmlStart);
    // An open script has to be remembered for the next line, so the state differs from the start,
    // yet it must fit in kHtmlStateBits bits. The end tag on its own then brings it back to the
    // start.
    state = colourHtml(u"<script>", {}, false, kHtmlStart, nullptr);
    EXPECT_NE(state, kHtmlStart);
    EXPECT_LT(state, 1 << kHtmlStateBits);
    EXPECT_EQ(colourHtml(u"</script>", {}, false, state, nullptr), kHtmlStart);
    // A state that no line can leave (say from a damaged mark) reads as text.
    std::vector<HtmlSpan> spans;
    // Passing `spans` here matters: the result is judged by the spans, and none may appear for the
    // two letters.
    colourHtml(u"ab", {}, false, HtmlState(0x3FF), &spans);
    EXPECT_TRUE(spans.empty());
}

}  // namespace
