#include "core/commands/KeySchemes.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every key in force and the commands it reaches.
QHash<QString, QStringList> commandsByKey(KeyScheme scheme)
{
    QHash<QString, QStringList> byKey;
    for (const CommandRow& row : commandTable()) {
        for (const QString& key : keysOf(row, scheme))
            byKey[key].append(row.item);
    }
    return byKey;
}

QString firstKey(const QString& item, KeyScheme scheme)
{
    const CommandRow* row = findCommand(item);
    if (!row)
        return QStringLiteral("(no command %1)").arg(item);
    const QStringList keys = keysOf(*row, scheme);
    return keys.isEmpty() ? QString() : keys.first();
}

TEST(KeySchemes, EveryKeyReachesOneCommandInEitherScheme)
{
    for (const KeyScheme scheme : {KeyScheme::AsDesigned, KeyScheme::Desktop}) {
        const QHash<QString, QStringList> byKey = commandsByKey(scheme);
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " in scheme " << int(scheme)
                                            << ": " << it.value().join(", ").toStdString();
        // Shift+F4 is the preview's (no one's without it), Shift+F5 Check Page's.
#ifdef TAGLOOM_PREVIEW
        EXPECT_EQ(byKey.value("Shift+F4"), QStringList{"preview"});
#else
        EXPECT_FALSE(byKey.contains("Shift+F4"));
#endif
        EXPECT_EQ(byKey.value("Shift+F5"), QStringList{"checkpage"});
    }
}

TEST(KeySchemes, AsDesignedIsTheCommandTableItself)
{
    for (const CommandRow& row : commandTable()) {
        const QStringList expected = row.shortcut.isEmpty() ? QStringList() : QStringList{row.shortcut};
        EXPECT_EQ(keysOf(row, KeyScheme::AsDesigned), expected) << row.item.toStdString();
    }
    const struct {
        const char* item;
        const char* key;
    } designed[] = {
        {"undo", "Ctrl+U"},        {"form", "Ctrl+Z"},      {"table", "Ctrl+Y"},
        {"labelinsert", "Ctrl+G"}, {"gotoline", "Ctrl+Shift+G"}, {"findnext", "Ctrl+J"},
        {"emphasize", "Ctrl+F"},   {"Paragraph", "Ctrl+Ins"}, {"Breakinsert", "Shift+Ins"},
        {"Nobreak", "Ctrl+Q"},     {"preform", "Ctrl+P"},   {"underline", "Ctrl+W"},
        {"customize", "F12"},      {"line1", "Ctrl+H"},     {"checkpage", "Shift+F5"},
        // The history's entries and Find Previous, on keys nothing else had.
        {"undoedit", "Alt+Backspace"}, {"redoedit", "Alt+Shift+Backspace"},
        {"findprevious", "Ctrl+Shift+J"},
        // Go to Matching Tag, on a key free in both schemes.
        {"gotomatchingtag", "Ctrl+Shift+M"},
    };
    for (const auto& d : designed)
        EXPECT_EQ(firstKey(d.item, KeyScheme::AsDesigned), d.key) << d.item;
}

TEST(KeySchemes, DesktopGivesTheDesktopsKeysToTheirCommands)
{
    // Each key and the one command it reaches; the first of a command's keys
    // is the one its menu entry shows.
    const QHash<QString, QStringList> byKey = commandsByKey(KeyScheme::Desktop);
    const std::pair<const char*, const char*> keys[] = {
        {"Ctrl+Z", "undoedit"},    {"Ctrl+Shift+Z", "redoedit"}, {"Ctrl+Y", "redoedit"},
        {"Ctrl+F", "find"},        {"F3", "findnext"},           {"Shift+F3", "findprevious"},
        {"Ctrl+H", "replace"},     {"Ctrl+G", "gotoline"},       {"Shift+Ins", "paste"},
        {"Ctrl+Ins", "copy"},      {"Shift+Del", "cut"},         {"Ctrl+Q", "close"},
        // Kept as designed.
        {"Ctrl+U", "undo"},        {"Ctrl+P", "preform"},        {"Ctrl+W", "underline"},
        {"F12", "customize"},      {"Shift+F5", "checkpage"},
        {"Ctrl+Shift+M", "gotomatchingtag"},
    };
    for (const auto& [key, item] : keys)
        EXPECT_EQ(byKey.value(key), QStringList{item}) << key;
    EXPECT_EQ(firstKey("redoedit", KeyScheme::Desktop), "Ctrl+Shift+Z");
}

// What had one of the keys the desktop scheme gives away goes to a key that
// no command has in either scheme, or to none; every change names a command.
TEST(KeySchemes, WhatHadTheDesktopsKeysMovesToAKeyOfItsOwn)
{
    QSet<QString> given;
    for (const KeyChange& change : desktopKeyChanges()) {
        ASSERT_TRUE(findCommand(change.item)) << change.item.toStdString();
        for (const QString& key : change.keys)
            given.insert(key);
    }
    const QHash<QString, QStringList> designed = commandsByKey(KeyScheme::AsDesigned);
    int moved = 0;
    for (const CommandRow& row : commandTable()) {
        if (row.shortcut.isEmpty() || !given.contains(row.shortcut))
            continue;
        const QStringList now = keysOf(row, KeyScheme::Desktop);
        if (!now.isEmpty() && now.first() == row.shortcut)
            continue;  // it is one of the commands the key is given to
        ++moved;
        for (const QString& key : now)
            EXPECT_FALSE(designed.contains(key))
                << row.item.toStdString() << " moved to " << key.toStdString() << ", which "
                << designed.value(key).join(", ").toStdString() << " has as designed";
    }
    // The form and table builders, Emphasize, Line, Label, Paragraph, Break, No Break.
    EXPECT_EQ(moved, 8);
}

}  // namespace
