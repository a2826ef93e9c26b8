#include "core/commands/CommandState.h"

QList<CommandSetting> netscapeCommandState(bool on)
{
    // Each command once, by its entry; its toolbar twin shows the same action.
    return {{"blink", on}, {"internalimage", on}, {"Nobreak", on}};
}

QList<CommandSetting> commandStateFor(bool hasSelection, bool lastRightTagEmpty,
                                      bool netscapeTagsOn)
{
    const bool sel = hasSelection;
    // The label, image and line buttons (Command27, 29, 30) have no menu entry:
    // those are their items' names.
    QList<CommandSetting> state{
        {"righttag", !sel},     {"lefttag", !sel},      {"cut", sel},
        {"copy", sel},          {"striptags", sel},     {"Command27", !sel},
        {"Command29", !sel},    {"Command30", !sel},    {"insertdate", !sel},
        {"inserttime", !sel},   {"Isindex", !sel},      {"labelinsert", !sel},
        {"imageinsert", !sel},  {"line1", !sel},        {"internalimage", !sel},
        {"listbullet", !sel},   {"Breakinsert", !sel},  {"menusymbol", !sel},
        {"repeattag", !sel || !lastRightTagEmpty},
    };
    state.append(netscapeCommandState(netscapeTagsOn));
    return state;
}
