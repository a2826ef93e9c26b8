// The gutter of line numbers beside both page views: a line held in pieces
// counts as one, empty lines count, the caret's line stands out, and the
// numbers follow the page as it scrolls, readable on a light and a dark base.
#include "gui/MainWindowFixture.h"
#include "support/Contrast.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using LineNumbersShown = MainWindowTest;

std::vector<int> numbersOf(const std::vector<LineNumbers::Shown>& shown)
{
    std::vector<int> lines;
    for (const LineNumbers::Shown& s : shown)
        lines.push_back(s.line);
    return lines;
}

std::vector<int> currentOf(const std::vector<LineNumbers::Shown>& shown)
{
    std::vector<int> lines;
    for (const LineNumbers::Shown& s : shown)
        if (s.current)
            lines.push_back(s.line);
    return lines;
}

void inBothViews(QAction* wordWrap, const std::function<void()>& check)
{
    check();
    wordWrap->trigger();
    check();
    wordWrap->trigger();
}

TEST_F(LineNumbersShown, NoneWhileOffThenShortEmptyAndJoinedLinesEachOnce)
{
    const QString longLine = QString(2600, QLatin1Char('w')).replace(7, 1, QStringLiteral("<b>"));
    const QString page = QStringLiteral("short\n\n") + longLine + QStringLiteral("\n\nend");
    inBothViews(action(QStringLiteral("wordwrap")), [&] {
        SCOPED_TRACE(qPrintable(editor()->objectName()));
        editor()->setText(page);
        ASSERT_GT(editor()->joinCount(), 0);
        EXPECT_TRUE(editor()->shownLineNumbers().empty());
        const int textLeftOff = editor()->viewport()->geometry().left();

        action(QStringLiteral("linenumbers"))->trigger();
        QApplication::processEvents();
        auto* gutter = editor()->findChild<LineNumbers*>(QStringLiteral("linenumbergutter"));
        ASSERT_TRUE(gutter && gutter->isVisible());
        // Beside the text, not over it.
        EXPECT_GE(editor()->viewport()->geometry().left(), textLeftOff + gutter->width());
        EXPECT_LE(gutter->geometry().right(), editor()->viewport()->geometry().left());

        // From the top: the long line's pieces go on under its one number.
        editor()->setSelStart(7 + 100);
        std::vector<LineNumbers::Shown> shown = editor()->shownLineNumbers();
        std::vector<int> lines = numbersOf(shown);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(std::vector<int>(lines.begin(), lines.begin() + 3), (std::vector<int>{1, 2, 3}));
        for (size_t i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(lines[i], lines[i - 1] + 1);
            EXPECT_GT(shown[i].top, shown[i - 1].top);
        }
        EXPECT_EQ(currentOf(shown), std::vector<int>{3});
        // The long line takes more room than a short one before line 4.
        if (lines.size() > 3) {
            EXPECT_GT(shown[3].top - shown[2].top, 2 * (shown[1].top - shown[0].top));
        }
        editor()->setSelStart(6);
        EXPECT_EQ(currentOf(editor()->shownLineNumbers()), std::vector<int>{2});

        // At the end: the last pieces of the long line carry no number.
        editor()->setSelStart(int(page.indexOf(QStringLiteral("end"))));
        QApplication::processEvents();
        shown = editor()->shownLineNumbers();
        lines = numbersOf(shown);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::vector<int>(lines.end() - 2, lines.end()), (std::vector<int>{4, 5}));
        EXPECT_EQ(currentOf(shown), std::vector<int>{5});
        if (editor()->cursorForPosition(QPoint(2, 2)).position() > 7 + 2100) {
            EXPECT_EQ(lines.front(), 4);
        }

        action(QStringLiteral("linenumbers"))->trigger();
        EXPECT_TRUE(editor()->shownLineNumbers().empty());
        EXPECT_FALSE(gutter->isVisible());
        EXPECT_EQ(editor()->viewport()->geometry().left(), textLeftOff);
    });
}

TEST_F(LineNumbersShown, ScrolledTheNumbersAreThoseOfTheLinesOnScreen)
{
    action(QStringLiteral("linenumbers"))->trigger();
    // Long lines above count once each.
    QString page;
    for (int i = 1; i <= 1200; ++i)
        page += i % 300 == 0 ? QString(5000, QLatin1Char('z')) + QLatin1Char('\n')
                             : QStringLiteral("line %1\n").arg(i);
    inBothViews(action(QStringLiteral("wordwrap")), [&] {
        SCOPED_TRACE(qPrintable(editor()->objectName()));
        editor()->setText(page);
        editor()->setSelStart(int(page.size()));
        QScrollBar* bar = editor()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        std::vector<int> lines = numbersOf(editor()->shownLineNumbers());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), 1201);  // the empty line after the last break
        EXPECT_EQ(currentOf(editor()->shownLineNumbers()), std::vector<int>{1201});
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], lines[i - 1] + 1);
        // The gutter is wide enough for four digits.
        auto* gutter = editor()->findChild<LineNumbers*>(QStringLiteral("linenumbergutter"));
        EXPECT_GE(gutter->width(), gutter->fontMetrics().horizontalAdvance(QStringLiteral("1201")));

        // Half way down, the number at the top is the line shown there.
        editor()->setSelStart(int(page.indexOf(QStringLiteral("line 700\n"))));
        editor()->centerCursor();
        QApplication::processEvents();
        const std::vector<LineNumbers::Shown> shown = editor()->shownLineNumbers();
        ASSERT_FALSE(shown.empty());
        const QTextCursor top = editor()->cursorForPosition(QPoint(2, shown.front().top + 2));
        const QString topText = top.block().text();
        if (topText.startsWith(QStringLiteral("line "))) {
            EXPECT_EQ(topText, QStringLiteral("line %1").arg(shown.front().line));
        }
        EXPECT_EQ(currentOf(shown), std::vector<int>{700});
    });
}

TEST_F(LineNumbersShown, ReadableOnALightAndADarkPalette)
{
    action(QStringLiteral("linenumbers"))->trigger();
    editor()->setText(QStringLiteral("one\ntwo\nthree"));
    const struct {
        QColor base, text;
    } palettes[] = {
        {Qt::white, Qt::black},
        {QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x20, 0x20)},
        {QColor(0x23, 0x26, 0x29), QColor(0xef, 0xf0, 0xf1)},
        {QColor(0x2d, 0x2d, 0x2d), Qt::white},
    };
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.base.name().toStdString());
        QPalette palette = editor()->palette();
        palette.setColor(QPalette::Base, p.base);
        palette.setColor(QPalette::Text, p.text);
        editor()->setPalette(palette);
        const LineNumbers::Colours colours = LineNumbers::coloursIn(palette);
        EXPECT_GE(contrast(colours.number, colours.background), 4.5);
        EXPECT_GE(contrast(colours.current, colours.background), 7.0);
        // The caret's line stands out from the others.
        EXPECT_GE(contrast(colours.current, colours.number), 1.5);
        // The gutter on screen is drawn in them: its background is the page's kind.
        auto* gutter = editor()->findChild<LineNumbers*>(QStringLiteral("linenumbergutter"));
        const QImage shot = gutter->grab().toImage();
        const QColor corner = shot.pixelColor(1, shot.height() - 2);
        EXPECT_NEAR(corner.red(), colours.background.red(), 1);
        EXPECT_NEAR(corner.green(), colours.background.green(), 1);
        bool numberDrawn = false;
        for (int y = 0; y < shot.height() && !numberDrawn; ++y)
            for (int x = 0; x < shot.width() && !numberDrawn; ++x)
                numberDrawn = contrast(shot.pixelColor(x, y), colours.background) > 3.0;
        EXPECT_TRUE(numberDrawn);
    }
}

}  // namespace
