// The innermost open element before a place, read back line by line, each
// line lexed from the state the one before it leaves.
#include "core/text/OpenElement.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Reads `lines` (the place at the end of the last one) back to the first.
QString openAtEnd(const QStringList& lines, qint64* linesRead = nullptr)
{
    // starts[i] is the state before line i, so the vector ends up one longer than the lines. A
    // line's state depends on the lines above it, so a forward pass gathers them all before the
    // backward one begins.
    std::vector<HtmlState> starts{kHtmlStart};
    for (const QString& line : lines)
        starts.push_back(colourHtml(line, {}, false, starts.back(), nullptr));
    OpenElement open;
    qint64 n = 0;
    // over() is asked before each line, so n counts just the lines it took to reach an answer.
    for (qsizetype i = lines.size() - 1; i >= 0 && !open.over(); --i, ++n)
        open.read(lines[i], {}, false, starts[size_t(i)]);
    if (linesRead)
        *linesRead = n;
    return open.name();
}

TEST(OpenElement, FollowsTagsOverLinesAndLeavesCommentsAndScriptsOut)
{
    const struct {
        QStringList lines;
        // Spelled as the page has it ("Em" for "<Em>"), or empty where no element is open.
        const char* open;
    } cases[] = {
        {{"<div>", "<p>a</p>", ""}, "div"},
        {{"<div", "  class=x", "  >", "text"}, "div"},
        {{"<div><img", "  src=a", "  />"}, "div"},
        {{"<div><x-y", "  />"}, "div"},
        {{"<section>", "<!-- <b>", "<i> -->", ""}, "section"},
        {{"<section>", "<script>", "document.write('<b>');", "</script>", ""}, "section"},
        {{"<Em>", "<b>x</b>", "y"}, "Em"},
        {{"<ul><li>", "<b>"}, "b"},
        {{"<td>", "<span>x</span></td>", "<TR>"}, "TR"},
        {{"</p>", ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        EXPECT_EQ(openAtEnd(c.lines), QString::fromLatin1(c.open));
    }
}

TEST(OpenElement, StopsReadingOnceFoundAndPastItsLimit)
{
    QStringList lines{QStringLiteral("<html>")};
    const QString closed = QStringLiteral("<p>%1</p>").arg(QString(200, u'x'));
    // One line costs 208: 207 characters of text and one for the line break.
    const qint64 perLimit = OpenElement::kReadLimit / (closed.size() + 1);
    // Ten lines more than the limit holds put "<html>" out of reach, hence the empty name below.
    for (qint64 i = 0; i < perLimit + 10; ++i)
        lines.push_back(closed);
    qint64 read = 0;
    EXPECT_EQ(openAtEnd(lines, &read), QString());
    // The division rounds down, so one line more may be begun before the limit is met.
    EXPECT_LE(read, perLimit + 1);
    lines.push_back(QStringLiteral("<ul><li>"));
    EXPECT_EQ(openAtEnd(lines, &read), QStringLiteral("li"));
    EXPECT_EQ(read, 1);
}

}  // namespace
