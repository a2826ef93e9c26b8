// The tags read from the colouring's spans, and a tag's partner among them.
#include "core/text/TagPartner.h"
#include "core/text/VoidElements.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The tags of `page`, read line by line (or in pieces of `piece` characters
// joined) as the page control reads them.
std::vector<TagMark> tagsOf(const QString& page, int piece = 0)
{
    TagReader reader;
    HtmlState state = kHtmlStart;
    // Offset in the page where the present line starts, so that the marks can be cut out of the
    // page itself.
    int position = 0;
    std::vector<HtmlSpan> spans;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const int size = int(line.size());
        // At least 1, as a step of 0 on an empty line would never end the loop below. The loop's
        // own bound is raised in the same way, so that an empty line is still lexed once and the
        // state passes through it.
        const int step = piece > 0 ? piece : std::max(size, 1);
        for (int at = 0; at < std::max(size, 1); at += step) {
            const QStringView part = QStringView(line).mid(at, step);
            // True while more of the same line follows. "<p>a</p>" in pieces of 3 gives "<p>",
            // "a</" and "p>", and only the last is not joined.
            const bool joined = at + step < size;
            spans.clear();
            // A piece may end in the middle of a tag or a name, so the lexer also gets up to 16
            // characters of what comes next on the line.
            state = colourHtml(part, joined ? QStringView(line).mid(at + step, 16) : QStringView(),
                               joined, state, &spans);
            reader.read(part, position + at, spans);
        }
        // One more for the line break that split() took away: after "<div" the next line starts at
        // 5.
        position += size + 1;
    }
    return reader.tags();
}

// Writes each tag as its text in the page, a blank and its name, with "/" before the name for an
// end tag, "!" after it for one closed by "/>" and "?" for one that has no ">" yet. The text is
// cut from the page by start and end, so a wrong offset shows up as well as a wrong name.
QString shown(const std::vector<TagMark>& tags, const QString& page)
{
    QStringList out;
    for (const TagMark& t : tags)
        out << page.mid(t.start, t.end - t.start) + QLatin1Char(' ') + (t.closing ? "/" : "") + t.name +
                   (t.selfClosed ? "!" : "") + (t.complete ? "" : "?");
    return out.join(QLatin1String(" | "));
}

TEST(TagReader, ReadsWhatTheColouringCallsATagAndNothingElse)
{
    const struct {
        const char* page;
        // In the form shown() gives. Names are in lower case however the page writes them, so "<A
        // HREF" is listed as "a".
        const char* tags;
    } cases[] = {
        {"<p>a</p>", "<p> p | </p> /p"},
        {"<A HREF=\"x>y\" title='</a>'>t</a>", "<A HREF=\"x>y\" title='</a>'> a | </a> /a"},
        {"<br/><img src=x />", "<br/> br! | <img src=x /> img!"},
        {"a < b <!-- <p> --> <?x <p> ?> &lt;", ""},
        {"<script>if (a<b) '</p>'</script>", "<script> script | </script> /script"},
        {"<style>p>a{}</style ><p>", "<style> style | </style > /style | <p> p"},
        {"<div\n class=\"a\"\n>x</div>", "<div\n class=\"a\"\n> div | </div> /div"},
        {"<a><b", "<a> a | <b b?"},
        {"</a><b>", "</a> /a | <b> b"},
    };
    for (const auto& c : cases) {
        const QString page = QString::fromUtf8(c.page);
        EXPECT_EQ(shown(tagsOf(page), page), QString::fromUtf8(c.tags)) << c.page;
        // Held in pieces of a few characters, the same tags.
        for (const int piece : {1, 2, 3, 5})
            EXPECT_EQ(shown(tagsOf(page, piece), page), QString::fromUtf8(c.tags)) << c.page << " in pieces of " << piece;
    }
}

TEST(TagReader, ARunThatStartsInsideATagLeavesThatTagOut)
{
    TagReader reader(true);
    const QString text = QStringLiteral(" b=\"<i>\"><u>");
    std::vector<HtmlSpan> spans;
    // No spans are asked for here: only the state that "<a" leaves matters, as the run below
    // begins in it.
    HtmlState inTag = colourHtml(u"<a", QStringView(), false, kHtmlStart, nullptr);
    ASSERT_TRUE(htmlInTag(inTag));
    colourHtml(text, QStringView(), false, inTag, &spans);
    // The run is said to start at 100. The "<i>" is part of the value of b, and "<u>" stands 9
    // characters in, which makes its start 109.
    reader.read(text, 100, spans);
    ASSERT_EQ(reader.tags().size(), 1u);
    EXPECT_EQ(reader.tags()[0].name, "u");
    EXPECT_EQ(reader.tags()[0].start, 109);
    EXPECT_FALSE(htmlInTag(colourHtml(u"<a>", QStringView(), false, kHtmlStart, nullptr)));
    EXPECT_FALSE(htmlInTag(colourHtml(u"<!-- <a", QStringView(), false, kHtmlStart, nullptr)));
}

// The partner of the tag at `at` among `page`'s tags: its index, or -1.
int partnerIndex(const std::vector<TagMark>& tags, size_t at)
{
    // Void, self-closed and unfinished tags are turned away before any search begins.
    if (!canHavePartner(tags[at]))
        return -1;
    PartnerSearch search(tags[at]);
    const bool forward = !tags[at].closing;
    // An opening tag looks ahead, an end tag looks back. Both forms step before the body runs, so
    // the tag itself is never offered to the search. Going back, i is compared before it is
    // lowered: 1 lets index 0 be read, and 0 ends the loop.
    for (size_t i = at; forward ? ++i < tags.size() : i-- > 0;) {
        if (search.beyondReach(tags[i]))
            return -1;
        // The search keeps count of nested tags of the same name, so it must be given the tags one
        // by one and in order. From the first of "<div><div></div></div>", tag 1 opens a level,
        // tag 2 closes it and tag 3 is the partner.
        if (search.isPartner(tags[i]))
            return int(i);
    }
    return -1;
}

TEST(PartnerSearch, NestedTagsOfTheNameCountOthersDoNot)
{
    const struct {
        const char* page;
        // An index among the tags of the page, not a character offset; so is the partner.
        size_t at;
        int partner;
    } cases[] = {
        {"<div><div></div></div>", 0, 3},
        {"<div><div></div></div>", 1, 2},
        {"<div><div></div></div>", 3, 0},
        {"<div><p></div></p>", 0, 2},        // other names are not counted
        {"<p>a<p>b</p>", 0, -1},             // unbalanced: the first is never closed
        {"<p>a<p>b</p>", 2, 1},
        {"</b>", 0, -1},
        {"<b></b></b>", 2, -1},
        {"<br></br>", 0, -1},                // void
        {"<IMG src=x></img>", 0, -1},
        {"<div/></div>", 0, -1},             // closed by its own "/>"
        {"<x-a><x-a/></x-a>", 0, 2},         // a self-closed one nests nothing
        {"<LI>a</li>", 0, 1},
        {"<a", 0, -1},                       // no ">" yet
    };
    for (const auto& c : cases) {
        const std::vector<TagMark> tags = tagsOf(QString::fromUtf8(c.page));
        EXPECT_EQ(partnerIndex(tags, c.at), c.partner) << c.page << " tag " << c.at;
    }
}

TEST(PartnerSearch, StopsAtItsReachEitherWay)
{
    // The last gap that is still within reach and the first that is not, each tried from both
    // ends.
    for (const int gap : {kPartnerReach, kPartnerReach + 1}) {
        const QString page = QStringLiteral("<b>") + QString(gap, QLatin1Char('x')) + QStringLiteral("</b>");
        const std::vector<TagMark> tags = tagsOf(page);
        ASSERT_EQ(tags.size(), 2u);
        const int expected = gap <= kPartnerReach ? 1 : -1;
        EXPECT_EQ(partnerIndex(tags, 0), expected) << gap;
        EXPECT_EQ(partnerIndex(tags, 1), expected == 1 ? 0 : -1) << gap;
    }
}

TEST(VoidElements, TheVoidOnesInAnyCaseAndNoOther)
{
    for (const char* name : {"br", "BR", "img", "hr", "input", "meta", "link", "wbr", "source", "basefont"})
        EXPECT_TRUE(isVoidElement(QString::fromLatin1(name))) << name;
    // "brr" and "im" guard against matching by a prefix: only a whole name counts.
    for (const char* name : {"b", "p", "div", "script", "brr", "", "im"})
        EXPECT_FALSE(isVoidElement(QString::fromLatin1(name))) << name;
}

}  // namespace
