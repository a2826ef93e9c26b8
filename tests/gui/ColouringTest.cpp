// The page controls colour HTML as they paint: the letters read back here
// are the colours each block is drawn in.
#include "core/text/HtmlColours.h"
#include "gui/editor/PageColours.h"
#include "gui/editor/PageEditor.h"

#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

char letterOf(const QTextCharFormat& format)
{
    static const std::map<QRgb, char> letters = [] {
        std::map<QRgb, char> m;
        const std::pair<HtmlToken, char> kinds[] = {
            {HtmlToken::Tag, 'T'},     {HtmlToken::Attribute, 'A'},   {HtmlToken::Value, 'V'},
            {HtmlToken::Comment, 'C'}, {HtmlToken::Declaration, 'D'}, {HtmlToken::Entity, 'E'},
            {HtmlToken::Script, 'S'}};
        for (const auto& [token, letter] : kinds)
            m[PageColours::formatFor(token).foreground().color().rgb()] = letter;
        return m;
    }();
    const auto it = letters.find(format.foreground().color().rgb());
    return it == letters.end() ? '?' : it->second;
}

struct Control {
    const char* name;
    bool wrap;
};
const Control kControls[] = {{"textscroll", false}, {"textnoscroll", true}};
void PrintTo(const Control& c, std::ostream* os) { *os << c.name; }

class Colouring : public ::testing::TestWithParam<Control> {
protected:
    PageEditor editor{GetParam().name, GetParam().wrap, nullptr};
    void SetUp() override
    {
        editor.resize(700, 900);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    void paint() { editor.viewport()->repaint(); }

    // The page's lines as coloured on screen, one letter a character ('.'
    // plain), the pieces of a line held in pieces put together again.
    QStringList shown()
    {
        paint();
        std::vector<int> joins = editor.joinPlaces();
        QStringList lines{QString()};
        int at = 0;  // text position
        for (QTextBlock b = editor.document()->firstBlock(); b.isValid(); b = b.next()) {
            QString letters(b.length() - 1, u'.');
            for (const QTextLayout::FormatRange& r : editor.coloursOf(b)) {
                for (int k = r.start; k < r.start + r.length && k < letters.size(); ++k)
                    letters[k] = QLatin1Char(letterOf(r.format));
            }
            lines.back() += letters;
            at += int(letters.size());
            if (!b.next().isValid())
                break;
            if (std::find(joins.begin(), joins.end(), at) == joins.end()) {
                lines << QString();
                ++at;
            }
        }
        return lines;
    }
};

INSTANTIATE_TEST_SUITE_P(Controls, Colouring, ::testing::ValuesIn(kControls));

struct Page {
    const char* what;
    QString text;
    QStringList expected;
};

QString repeated(char c, int n) { return QString(n, QLatin1Char(c)); }

TEST_P(Colouring, ShowsEachKindAndCarriesStatesAcrossLinesAndJoins)
{
    const int longRun = PageEditor::kLongLine + 500;
    const Page pages[] = {
        {"each kind",
         "<!DOCTYPE html>\n<p class=\"a\">x &amp; y</p>\n<!-- c -->",
         {"DDDDDDDDDDDDDDD", "TT.AAAAATVVVT..EEEEE..TTTT", "CCCCCCCCCC"}},
        {"a comment over three lines",
         "a <!-- one\ntwo\nthree --> b",
         {"..CCCCCCCC", "CCC", "CCCCCCCCC.."}},
        {"script and style content",
         "<script>a<b</script>\n<style>\np{}\n</style>",
         {"TTTTTTTTSSSTTTTTTTTT", "TTTTTTT", "SSS", "TTTTTTTT"}},
        {"a value cut by joins",
         "<p q=\"" + repeated('v', longRun) + "\">t",
         {"TT.AT" + repeated('V', longRun + 2) + "T."}},
        {"a tag name cut by joins",
         "<" + repeated('b', longRun) + " c>t\n<i>",
         {"T" + repeated('T', longRun) + ".AT.", "TTT"}},
    };
    for (const Page& page : pages) {
        editor.setText(page.text);
        EXPECT_EQ(shown(), page.expected) << page.what;
    }
    EXPECT_GT(editor.joinCount(), 0);
}

TEST_P(Colouring, AnOpenedQuoteColoursTheLinesAfterItUntilItIsClosed)
{
    editor.setText(QStringLiteral("<a title=x>\none\n<b>two</b>"));
    EXPECT_EQ(shown(), (QStringList{"TT.AAAAATVT", "...", "TTT...TTTT"}));
    editor.setFocus();
    editor.setSelStart(9);
    QTest::keyClicks(&editor, QStringLiteral("\""));
    EXPECT_EQ(shown(), (QStringList{"TT.AAAAATVVV", "VVV", "VVVVVVVVVV"}));
    editor.setSelStart(11);
    QTest::keyClicks(&editor, QStringLiteral("\""));
    EXPECT_EQ(shown(), (QStringList{"TT.AAAAATVVVT", "...", "TTT...TTTT"}));
}

TEST_P(Colouring, StatesAreFoundThroughTheWholePageWhenItsEndIsShown)
{
    // A comment opened on the first line and never closed: the last lines,
    // shown after a jump to the end, are in it.
    QString text = QStringLiteral("<!-- open\n");
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("<p a=\"%1\">line</p>\n").arg(i);
    text += QStringLiteral("end");
    editor.setText(text);
    paint();
    editor.setSelStart(editor.length());
    editor.ensureCursorVisible();
    paint();
    const QTextBlock last = editor.document()->lastBlock();
    ASSERT_FALSE(editor.coloursOf(last).isEmpty());
    EXPECT_EQ(letterOf(editor.coloursOf(last).front().format), 'C');
    // Closing it at the top gives the end its own colours back.
    editor.setSelStart(9);
    editor.setSelText(QStringLiteral(" -->"));
    editor.setSelStart(editor.length());
    editor.ensureCursorVisible();
    paint();
    EXPECT_TRUE(editor.coloursOf(last).isEmpty());
    EXPECT_EQ(letterOf(editor.coloursOf(editor.document()->lastBlock().previous()).front().format), 'T');
}

TEST_P(Colouring, AnEndFarPastTheKnownStatesGetsItsColoursOnceTheyAreFound)
{
    // Too far to find the states before the end is painted: it is painted
    // again when the idle work has found them.
    QString text = QStringLiteral("<!-- open\n");
    for (int i = 0; i < 12000; ++i)
        text += QStringLiteral("<p a=\"%1\">a line of some length</p>\n").arg(i);
    text += QStringLiteral("end");
    editor.setText(text);
    paint();
    editor.setSelStart(editor.length());
    editor.ensureCursorVisible();
    const QTextBlock last = editor.document()->lastBlock();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto formats = editor.coloursOf(last);
        return !formats.isEmpty() && letterOf(formats.front().format) == 'C';
    }, 5000));
}

TEST_P(Colouring, ColoursMoveNoTextAndASelectionLooksAsOnAPlainPage)
{
    // Tags, a wrapped long line held in pieces, a tab and a line that runs
    // right to left in part.
    editor.setText(QStringLiteral("<p class=\"a\">x &amp; y</p>\t<!-- c -->\n") +
                   repeated('w', 50) + QStringLiteral(" <b>") + repeated('z', PageEditor::kLongLine + 300) +
                   QStringLiteral("</b>\n<i>\u05e9\u05dc\u05d5\u05dd</i> end"));
    // No caret to blink between the pictures.
    editor.setReadOnly(true);
    const auto picture = [this](bool coloured) {
        editor.setColouring(coloured);
        return editor.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto inked = [](const QImage& image) {
        const QRgb paper = image.pixel(image.width() - 1, image.height() - 1);
        QImage mask(image.size(), QImage::Format_Mono);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                mask.setPixel(x, y, image.pixel(x, y) != paper);
        return mask;
    };
    const QImage plain = picture(false);
    const QImage coloured = picture(true);
    EXPECT_NE(plain, coloured);
    EXPECT_EQ(inked(plain), inked(coloured));
    // Scrolled sideways too (where the control scrolls) and down.
    editor.horizontalScrollBar()->setValue(editor.horizontalScrollBar()->maximum() / 2);
    editor.verticalScrollBar()->setValue(1);
    EXPECT_EQ(inked(picture(false)), inked(picture(true)));
    // Selected, every letter is in the selection's colours, as on a plain page.
    editor.select(0, editor.length());
    EXPECT_EQ(picture(false), picture(true));

    // Text with nothing to colour, selected in part: drawn as on a plain page.
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("word %1 and some more words  ").arg(i) + (i % 7 == 6 ? "\n" : "");
    editor.setText(words + repeated('q', PageEditor::kLongLine + 100) + QStringLiteral(" tail\n\nlast"));
    const int lineEnd = int(words.indexOf(u'\n'));
    const std::pair<int, int> selections[] = {
        {5, 300}, {0, lineEnd}, {lineEnd - 3, 10}, {lineEnd, 1}, {int(words.size()) + 10, 2500},
        {editor.length() - 7, 7}};
    for (const auto& [start, length] : selections) {
        editor.select(start, length);
        EXPECT_EQ(picture(false), picture(true)) << start << "+" << length;
    }
}

TEST_P(Colouring, SwitchedOffLeavesThePagePlainAndOnColoursItAgain)
{
    editor.setText(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(shown(), QStringList{"TTT.TTTT"});
    editor.setColouring(false);
    EXPECT_FALSE(editor.colouring());
    EXPECT_EQ(shown(), QStringList{"........"});
    editor.setText(QStringLiteral("<i>y</i>"));
    EXPECT_EQ(shown(), QStringList{"........"});
    editor.setColouring(true);
    EXPECT_EQ(shown(), QStringList{"TTT.TTTT"});
    // The text is what it was; colours live only on screen.
    EXPECT_EQ(editor.text(), QStringLiteral("<i>y</i>"));
}

}  // namespace
