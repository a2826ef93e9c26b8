#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// Replaces the file at `path` (no link is followed here) with what `write` puts
// into a temporary file beside it. Every buffered byte is flushed and checked
// before the new file takes the old one's place, and the directory is synced
// afterwards, so a full disk or a power cut never leaves an empty or half
// file: false, and the old file whole, when any step fails.
bool replaceFileWith(const QString& path, const std::function<bool(QIODevice&)>& write);

// Makes a rename or a removal in `directory` durable. Failures are not
// reported: some filesystems cannot sync a directory.
void syncDirectory(const QString& directory);
