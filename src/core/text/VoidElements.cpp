/*
 * Answers by a linear scan of one fixed table, built once, whether an element name belongs to the
 * elements without an end tag.
 */
#include "core/text/VoidElements.h"

#include <QLatin1StringView>

bool isVoidElement(QStringView name)
{
    static const QLatin1StringView kVoid[] = {
        QLatin1StringView("area"),   QLatin1StringView("base"),     QLatin1StringView("basefont"),
        QLatin1StringView("bgsound"), QLatin1StringView("br"),      QLatin1StringView("col"),
        QLatin1StringView("command"), QLatin1StringView("embed"),   QLatin1StringView("frame"),
        QLatin1StringView("hr"),     QLatin1StringView("image"),    QLatin1StringView("img"),
        QLatin1StringView("input"),  QLatin1StringView("isindex"),  QLatin1StringView("keygen"),
        QLatin1StringView("link"),   QLatin1StringView("meta"),     QLatin1StringView("param"),
        QLatin1StringView("source"), QLatin1StringView("spacer"),   QLatin1StringView("track"),
        QLatin1StringView("wbr"),
    };
    for (const QLatin1StringView v : kVoid) {
        // The whole name has to match, apart from case: "BR" finds br, while "b" or an empty name
        // runs through the table and ends in false.
        if (name.compare(v, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
