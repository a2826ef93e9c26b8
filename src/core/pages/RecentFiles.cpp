/*
 * Keeps a fixed-size list of file names, newest first, and builds their numbered captions.
 */
#include "core/pages/RecentFiles.h"

#include "core/text/AccessKeys.h"

bool addRecentFile(RecentList& list, const QString& name)
{
    if (name.isEmpty() || list[0] == name)
        return false;
    int from = int(list.size()) - 1;  // the entry that gives up its place
    for (int k = int(list.size()) - 1; k >= 1; --k) {
        if (list[k] == name) {
            from = k;
            break;
        }
    }
    // Runs from the freed slot down to 1, so each name is copied before being overwritten.
    for (int k = from; k >= 1; --k)
        list[k] = list[k - 1];
    list[0] = name;
    return true;
}

QString recentCaption(int number, const QString& name)
{
    return QStringLiteral("&%1. ").arg(number) + withoutAccessKeys(name);
}
