/*
 * Checks which commands are enabled for a given selection, last inserted tag and Netscape switch.
 * commandStateFor returns an ordered list of settings in which an item may occur more than once,
 * and the last setting wins. Most tests therefore look at the folded result, and one looks at the
 * order itself.
 */
#include "core/commands/CommandState.h"
#include "core/commands/CommandTable.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Applies the settings in list order, so a later entry for the same item overwrites an earlier
// one.
QHash<QString, bool> finalState(bool selection, bool lastRightEmpty, bool netscape)
{
    QHash<QString, bool> state;
    for (const CommandSetting& s : commandStateFor(selection, lastRightEmpty, netscape))
        state[s.item] = s.enabled;
    return state;
}

TEST(CommandState, SelectionSwapsCaretCommandsForSelectionCommands)
{
    const QStringList selectionOnly = {"cut", "copy", "striptags"};
    const QStringList caretOnly = {"righttag",   "lefttag",     "Command27",   "Command29",
                                   "Command30",  "insertdate",  "inserttime",  "Isindex",
                                   "labelinsert", "imageinsert", "line1",      "listbullet",
                                   "Breakinsert", "menusymbol"};
    // An item missing from the state reads as false. Running both values of the selection catches
    // that, because each item must be true in one of the two.
    for (bool selection : {false, true}) {
        const auto state = finalState(selection, false, true);
        for (const QString& item : selectionOnly)
            EXPECT_EQ(state.value(item), selection) << item.toStdString();
        for (const QString& item : caretOnly)
            EXPECT_EQ(state.value(item), !selection) << item.toStdString();
    }
}

TEST(CommandState, RepeatWithheldOnlyForALoneTagOnASelection)
{
    struct Case { bool selection; bool lastRightEmpty; bool enabled; };
    // Only the last of the four combinations disables the command: there is a selection and the
    // last pair had an empty right side.
    for (const Case c : {Case{false, true, true}, Case{false, false, true},
                         Case{true, false, true}, Case{true, true, false}}) {
        const auto state = finalState(c.selection, c.lastRightEmpty, true);
        EXPECT_EQ(state.value("repeattag"), c.enabled);
    }
}

TEST(CommandState, EachCommandIsNamedByItsEntryOnly)
{
    // A toolbar twin shows its entry's action: a view never holds its name.
    QList<CommandSetting> all = commandStateFor(true, true, true);
    // The second call uses the opposite of all three inputs, so names that appear under only one
    // setting are more likely to be seen.
    all.append(commandStateFor(false, false, false));
    for (const CommandRow& row : commandTable()) {
        if (row.twin.isEmpty())
            continue;
        // An empty twin is skipped above, since it names no button to look for.
        for (const CommandSetting& s : all)
            EXPECT_NE(s.item, row.twin);
    }
}

TEST(CommandState, NetscapeSwitchDecidesInternalImageLast)
{
    for (bool selection : {false, true}) {
        for (bool netscape : {false, true}) {
            const auto state = finalState(selection, false, netscape);
            EXPECT_EQ(state.value("internalimage"), netscape);
            EXPECT_EQ(state.value("blink"), netscape);
            EXPECT_EQ(state.value("Nobreak"), netscape);
        }
    }
    // Internal Image is set twice, by the selection first.
    const auto list = commandStateFor(true, false, true);
    // Records the first and the last position of the item. If it occurred only once the two would
    // be equal and the comparison below would fail.
    int first = -1, last = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].item == "internalimage") {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    EXPECT_LT(first, last);
    // The selection turns the item off first. The switch, which is on here, turns it on again
    // later, so the order of the two settings decides the outcome.
    EXPECT_FALSE(list[first].enabled);
}

}  // namespace
