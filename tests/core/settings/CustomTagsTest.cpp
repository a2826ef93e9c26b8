/*
 * Checks the texts and the enabled state that custom tags get in the menu and the toolbox. Each
 * test walks a table of cases and streams the case's own text into the check, so that a failure
 * says which row broke.
 */
#include "core/settings/CustomTags.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Optional parts let a case tell a text that was never set (nullopt) from an empty one
// (QString()).
CustomTag tag(std::optional<QString> caption, std::optional<QString> left,
              std::optional<QString> right)
{
    return {std::move(caption), std::move(left), std::move(right)};
}

TEST(CustomTagCaptions, MenuEntryAndToolboxButton)
{
    struct Case {
        int number;
        std::optional<QString> caption;
        const char* menu;
        const char* button;
    };
    // The number in the menu entry stays even when there is no caption to follow it. Each "&" is
    // doubled because Qt shows "&&" as one "&"; the text "&&" therefore becomes "&&&&".
    const Case cases[] = {
        {3, QStringLiteral("Table row"), " 3. Table row", "Table row"},
        {3, QString(), " 3. ", ""},
        {12, std::nullopt, " 12. ", ""},
        // The menu and the button show a literal "&", not an access key.
        {1, QStringLiteral("Fish & Chips"), " 1. Fish && Chips", "Fish && Chips"},
        {10, QStringLiteral("&&"), " 10. &&&&", "&&&&"},
    };
    for (const Case& c : cases) {
        const CustomTag t = tag(c.caption, QStringLiteral("<X>"), QString());
        EXPECT_EQ(customMenuCaption(c.number, t), QString::fromUtf8(c.menu)) << c.menu;
        EXPECT_EQ(customButtonCaption(t), QString::fromUtf8(c.button)) << c.menu;
    }
}

TEST(CustomTagEnabling, CaptionAndLoneTagWithSelection)
{
    const QString cap = QStringLiteral("Cap");
    const QString left = QStringLiteral("<Br>");
    const QString right = QStringLiteral("</B>");
    struct Case {
        const char* what;
        CustomTag tag;
        bool withoutSelection;
        bool withSelection;
    };
    // Without a selection a non-empty caption is enough. With one, a right tag is needed as well,
    // so a lone left tag is disabled.
    const Case cases[] = {
        {"pair", tag(cap, left, right), true, true},
        {"lone tag", tag(cap, left, QString()), true, false},
        {"lone tag, right never set", tag(cap, left, std::nullopt), true, false},
        {"right tag only", tag(cap, QString(), right), true, true},
        {"caption, no tags", tag(cap, std::nullopt, std::nullopt), true, false},
        {"empty caption", tag(QString(), left, right), false, false},
        {"caption never set", tag(std::nullopt, left, right), false, false},
        {"blank caption counts as a caption", tag(QStringLiteral(" "), left, right), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(customTagEnabled(c.tag, false), c.withoutSelection) << c.what;
        EXPECT_EQ(customTagEnabled(c.tag, true), c.withSelection) << c.what;
    }
}

}  // namespace
