/*
 * Puts new URLs at the front of the caller's list and trims its tail.
 */
#include "core/builders/UrlHistory.h"

bool rememberUrl(QStringList& history, const QString& url)
{
    if (url.isEmpty() || history.contains(url, Qt::CaseSensitive))
        return false;
    history.prepend(url);
    while (history.size() > kUrlHistoryLength)
        history.removeLast();
    return true;
}
