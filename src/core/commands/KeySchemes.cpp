/*
 * Works out the keys of a command for a key scheme: the desktop scheme looks in its own list of
 * changes first, and whatever that list leaves out keeps the shortcut of its table row.
 */
#include "core/commands/KeySchemes.h"

#include <QHash>

const QList<KeyChange>& desktopKeyChanges()
{
    static const QList<KeyChange> changes = {
        // The keys other programs use, given to the commands they do there.
        {"undoedit", {"Ctrl+Z"}},
        {"redoedit", {"Ctrl+Shift+Z", "Ctrl+Y"}},
        {"find", {"Ctrl+F"}},
        {"findnext", {"F3"}},
        {"findprevious", {"Shift+F3"}},
        {"replace", {"Ctrl+H"}},
        {"gotoline", {"Ctrl+G"}},
        {"paste", {"Shift+Ins"}},
        {"copy", {"Ctrl+Ins"}},
        {"cut", {"Shift+Del"}},
        {"close", {"Ctrl+Q"}},
        // What had those keys moves to Ctrl+Shift and its tag's letter.
        {"form", {"Ctrl+Shift+F"}},
        {"table", {"Ctrl+Shift+T"}},
        {"emphasize", {"Ctrl+Shift+E"}},
        {"line1", {"Ctrl+Shift+H"}},
        {"labelinsert", {"Ctrl+Shift+L"}},
        {"Paragraph", {"Ctrl+Shift+P"}},
        {"Breakinsert", {"Ctrl+Shift+B"}},
        {"Nobreak", {"Ctrl+Shift+N"}},
    };
    return changes;
}

QStringList keysOf(const CommandRow& row, KeyScheme scheme)
{
    if (scheme == KeyScheme::Desktop) {
        // Built once, on the first desktop lookup. A match replaces the row's shortcut rather than
        // adding to it, and names match by exact case, as in "Paragraph".
        static const QHash<QString, QStringList> changed = [] {
            QHash<QString, QStringList> byItem;
            for (const KeyChange& c : desktopKeyChanges())
                byItem.insert(c.item, c.keys);
            return byItem;
        }();
        if (const auto it = changed.constFind(row.item); it != changed.constEnd())
            return *it;
    }
    // No shortcut gives an empty list, not a list holding one empty string.
    return row.shortcut.isEmpty() ? QStringList() : QStringList{row.shortcut};
}
