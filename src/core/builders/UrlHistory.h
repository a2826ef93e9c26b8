#pragma once

#include <QString>
#include <QStringList>

constexpr int kUrlHistoryLength = 25;

// The link dialog's history, newest first. A URL not yet in it (compared
// exactly, letter case included) goes on top and the oldest entry beyond 25
// drops off; a URL already there keeps its place, and the empty text is never
// added. True when the history changed, which is when it must be saved.
bool rememberUrl(QStringList& history, const QString& url);
