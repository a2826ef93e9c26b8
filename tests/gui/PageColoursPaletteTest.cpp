// The page's colours follow its palette, and every one of them stays readable
// on the base it is drawn on.
#include "gui/editor/PageColours.h"
#include "gui/editor/PageEditor.h"
#include "support/Contrast.h"

#include <QPalette>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A token kind left out of this list gets no contrast check.
const HtmlToken kTokens[] = {HtmlToken::Tag,         HtmlToken::Attribute, HtmlToken::Value,
                             HtmlToken::Comment,     HtmlToken::Declaration,
                             HtmlToken::Entity,      HtmlToken::Script};

QPalette withBase(const QColor& base)
{
    QPalette p;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, base.lightnessF() < 0.5 ? Qt::white : Qt::black);
    return p;
}

TEST(PageColoursOnAPalette, EveryColourReadsAtLeastFourAndAHalfToOneOnTheBase)
{
    // The light bases of the usual palettes and the dark ones.
    const QColor bases[] = {QColor(0xff, 0xff, 0xff), QColor(0xf0, 0xf0, 0xf0),
                            QColor(0xfc, 0xfc, 0xfc), QColor(0x23, 0x26, 0x29),
                            QColor(0x2d, 0x2d, 0x2d), QColor(0x3b, 0x3b, 0x3b),
                            QColor(0x00, 0x00, 0x00)};
    for (const QColor& base : bases) {
        const bool dark = PageColours::darkBase(withBase(base));
        // The set is chosen by this flag, so a base put on the wrong side of one half would be
        // measured against the wrong colours below.
        EXPECT_EQ(dark, base.lightnessF() < 0.5) << base.name().toStdString();
        for (const HtmlToken token : kTokens) {
            const QColor colour = PageColours::formatFor(token, dark).foreground().color();
            EXPECT_GE(contrast(colour, base), 4.5)
                << base.name().toStdString() << " token " << int(token) << " "
                << colour.name().toStdString();
        }
    }
}

TEST(PageColoursOnAPalette, TheControlTakesTheSetOfItsBaseWhenThePaletteChanges)
{
    PageEditor editor(QStringLiteral("textnoscroll"), true, nullptr);
    editor.resize(500, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // The text is in place before any palette is set, so the new colours must reach a line that is
    // already coloured.
    editor.setText(QStringLiteral("<p class=x>"));
    // Reads the first coloured range of the first line, which is the tag's. With no range it gives
    // an invalid colour, which fails the comparison instead of crashing.
    const auto tagColour = [&editor] {
        const QList<QTextLayout::FormatRange> ranges =
            editor.coloursOf(editor.document()->firstBlock());
        return ranges.isEmpty() ? QColor() : ranges.first().format.foreground().color();
    };
    const QColor light = PageColours::formatFor(HtmlToken::Tag, false).foreground().color();
    const QColor dark = PageColours::formatFor(HtmlToken::Tag, true).foreground().color();
    // If both sets had the same tag colour, the checks below would pass without any change of set.
    ASSERT_NE(light, dark);
    editor.setPalette(withBase(QColor(0xff, 0xff, 0xff)));
    EXPECT_EQ(tagColour(), light);
    editor.setPalette(withBase(QColor(0x23, 0x26, 0x29)));
    EXPECT_EQ(tagColour(), dark);
    // Goes back to light over a different base than the first, so the way from dark to light is
    // tried too.
    editor.setPalette(withBase(QColor(0xf0, 0xf0, 0xf0)));
    EXPECT_EQ(tagColour(), light);
}

}  // namespace
