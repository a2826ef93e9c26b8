// The tag the caret stands in and its partner, framed on the page, and
// Edit > Go to Matching Tag, through the real window in both page views.
#include "core/text/TagPartner.h"
#include "gui/MainWindowFixture.h"

#include <QImage>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

using MatchingTags = MainWindowTest;

// Runs `check` in the view the window starts with and in the other one.
void inBothViews(QAction* wordWrap, const std::function<void()>& check)
{
    check();
    wordWrap->trigger();
    check();
    wordWrap->trigger();
}

// A page written with '|' where the caret goes and '^' before the partner's
// "<" (none: no frame).
struct Case {
    const char* page;
    const char* why;
};

const Case kCases[] = {
    {"<d|iv><div>x</div>^</div>", "the outer of two nested"},
    {"<div><d|iv>x^</div></div>", "the inner of two nested"},
    {"^<ul><li>a</li><ul><li>b</li></ul></u|l>", "an end tag, back past a nested pair"},
    {"<a| href=\"x>y\" title='</a>'>t^</a>", "a \">\" and an end tag in values"},
    {"<p|>a<!-- </p> -->b^</p>", "an end tag in a comment"},
    {"<script|>if (a</p>) x = '</div></scripts>';^</script>", "inside a script only its end"},
    {"<DIV|>x^</div>", "the case of the names"},
    {"<div\n  class=\"a\"|\n>x\n^</div>", "a tag over three lines"},
    {"^<i>x</i>|", "the caret just after an end tag"},
    {"<li>a<li|>b^</li>", "unbalanced: the nearer one"},
    {"<p|>a<p>b</p>", "unbalanced: the first is never closed"},
    {"<div>a</div></d|iv>", "unbalanced: an end tag too many"},
    {"<b|r>text</br>", "a void element"},
    {"<img| src=x><p></p>", "a void element with attributes"},
    {"<div|/></div>", "closed by its own \"/>\""},
    {"<b>te|xt</b>", "the caret in text"},
    {"<!-- <b|> --></b>", "the caret in a comment"},
    {"<di|v", "a tag not finished"},
};

TEST_F(MatchingTags, FramesTheTagAndItsPartnerOrNothing)
{
    inBothViews(action(QStringLiteral("wordwrap")), [this] {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.why) + " in " + qPrintable(editor()->objectName()));
            QString page = QString::fromUtf8(c.page);
            const int caret = int(page.indexOf(QLatin1Char('|')));
            page.remove(caret, 1);
            const int partner = int(page.indexOf(QLatin1Char('^')));
            if (partner >= 0)
                page.remove(partner, 1);
            const int at = partner >= 0 && partner < caret ? caret - 1 : caret;
            editor()->setText(page);
            editor()->setSelStart(at);
            const std::optional<::MatchingTags::Pair> pair = editor()->matchingTags();
            ASSERT_EQ(pair.has_value(), partner >= 0);
            if (!pair)
                continue;
            EXPECT_EQ(pair->partner.start, partner);
            EXPECT_LE(pair->tag.start, at);
            EXPECT_GE(pair->tag.end, at);
            for (const TagMark* t : {&pair->tag, &pair->partner}) {
                const QString text = page.mid(t->start, t->end - t->start);
                EXPECT_TRUE(text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>')))
                    << qPrintable(text);
            }
        }
    });
}

// A start tag, `gap` characters of `filler` lines, the end tag: the filler is
// text with tags of other names, in lines or in one line held in pieces.
QString farApart(int gap, bool oneLine)
{
    QString filler;
    const QString unit = oneLine ? QStringLiteral("<i>words</i> ") : QStringLiteral("<i>words</i>\n");
    while (filler.size() + unit.size() <= gap)
        filler += unit;
    filler += QString(gap - int(filler.size()), QLatin1Char('y'));
    return QStringLiteral("<p><div>") + filler + QStringLiteral("</div></p>");
}

TEST_F(MatchingTags, FarApartUpToTheReachAndNoFurther)
{
    inBothViews(action(QStringLiteral("wordwrap")), [this] {
        for (const bool oneLine : {false, true}) {
            for (const int gap : {kPartnerReach, kPartnerReach + 1}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 apart in %3")
                                 .arg(oneLine ? "one line" : "lines")
                                 .arg(gap)
                                 .arg(editor()->objectName())
                                 .toStdString());
                editor()->setText(farApart(gap, oneLine));
                if (oneLine) {
                    ASSERT_GT(editor()->joinCount(), 10);
                }
                const int start = 3, end = 8 + gap;
                const bool within = gap <= kPartnerReach;
                // From the start tag forward, from the end tag back.
                editor()->setSelStart(start + 2);
                std::optional<::MatchingTags::Pair> pair = editor()->matchingTags();
                ASSERT_EQ(pair.has_value(), within);
                if (pair) {
                    EXPECT_EQ(pair->partner.start, end);
                }
                editor()->setSelStart(end + 2);
                pair = editor()->matchingTags();
                ASSERT_EQ(pair.has_value(), within);
                if (pair) {
                    EXPECT_EQ(pair->partner.start, start);
                }
                // The <p> around it all is further still: no frame.
                editor()->setSelStart(1);
                EXPECT_FALSE(editor()->matchingTags());
            }
        }
    });
}

TEST_F(MatchingTags, TheFrameIsDrawnAroundBothAndGoesWithTheCaret)
{
    editor()->setText(QStringLiteral("<div>\nsome text\n</div>\n"));
    const QTextBlock last = editor()->document()->findBlockByNumber(2);
    // Once the caret has rested, when the frame is sought; a caret that
    // blinks meanwhile would differ from shot to shot.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto shot = [this] {
        QTest::qWait(2 * PageEditor::kMatchingPauseMs);
        return editor()->viewport()->grab().toImage();
    };
    editor()->setSelStart(editor()->text().indexOf(QStringLiteral("some")) + 2);
    const QImage plain = shot();
    editor()->setSelStart(2);
    const QImage framed = shot();
    ASSERT_TRUE(editor()->matchingTags());
    // Where "</div>" stands, something more is drawn once the caret is in "<div>".
    QTextCursor at(last);
    const QRect partner = editor()->cursorRect(at).adjusted(-2, -1, 60, 1);
    int changed = 0;
    for (int y = partner.top(); y <= partner.bottom(); ++y)
        for (int x = std::max(0, partner.left()); x <= partner.right(); ++x)
            changed += plain.pixel(x, y) != framed.pixel(x, y);
    EXPECT_GT(changed, 20);
    // And gone again with the caret back in text.
    editor()->setSelStart(editor()->text().indexOf(QStringLiteral("some")) + 2);
    EXPECT_EQ(shot(), plain);
    QApplication::setCursorFlashTime(flash);
}

TEST_F(MatchingTags, GoToMatchingTagMovesTheCaretThereAndBackAndLeavesTheHistory)
{
    QAction* go = action(QStringLiteral("gotomatchingtag"));
    ASSERT_TRUE(go);
    EXPECT_EQ(go->text().remove(QLatin1Char('&')), "Go to Matching Tag");
    inBothViews(action(QStringLiteral("wordwrap")), [this, go] {
        SCOPED_TRACE(qPrintable(editor()->objectName()));
        editor()->setText(QStringLiteral("<ul>\n<li>a</li>\n</ul>"));
        editor()->setSelStart(editor()->length());
        QTest::keyClicks(editor(), "x");
        editor()->select(6, 0);  // in "<li>"
        go->trigger();
        EXPECT_EQ(editor()->selStart(), 10);
        EXPECT_EQ(editor()->selLength(), 0);
        go->trigger();
        EXPECT_EQ(editor()->selStart(), 5);
        // By its key, from "</ul>" back.
        editor()->setSelStart(17);
        QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(editor()->selStart(), 0);
        // No partner: the caret stays.
        editor()->setSelStart(22);
        go->trigger();
        EXPECT_EQ(editor()->selStart(), 22);
        // The typed "x" is still the step Undo Edit takes back.
        action(QStringLiteral("undoedit"))->trigger();
        EXPECT_EQ(editor()->text(), "<ul>\n<li>a</li>\n</ul>");
    });
}

}  // namespace
