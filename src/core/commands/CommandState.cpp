#include "core/commands/CommandState.h"

QList<CommandSetting> netscapeCommandState(bool on)
{
    return {{"blink", on}, {"internalimage", on}, {"Nobreak", on}};
}

QList<CommandSetting> commandStateFor(bool hasSelection, bool lastRightTagEmpty,
                                      bool netscapeTagsOn)
{
    const bool sel = hasSelection;
    QList<CommandSetting> state = {
        {"righttag", !sel},     {"lefttag", !sel},      {"cut", sel},
        {"copy", sel},          {"striptags", sel},     {"Command17", !sel},
        {"Command27", !sel},    {"Command29", !sel},    {"Command30", !sel},
        {"insertdate", !sel},   {"inserttime", !sel},   {"Isindex", !sel},
        {"labelinsert", !sel},  {"imageinsert", !sel},  {"line1", !sel},
        {"internalimage", !sel}, {"listbullet", !sel},  {"Command16", !sel},
        {"Breakinsert", !sel},  {"menusymbol", !sel},
    };
    const bool repeat = !sel || !lastRightTagEmpty;
    state.append({"SSCommand4", repeat});
    state.append({"repeattag", repeat});
    state.append(netscapeCommandState(netscapeTagsOn));
    return state;
}
