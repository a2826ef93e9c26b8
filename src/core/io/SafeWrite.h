#pragma once

#include "core/io/FileResult.h"

#include <QIODevice>
#include <QString>

#include <functional>

// Replaces the file at `path` (no link is followed here) with what `write` puts
// into a temporary file beside it. Every buffered byte is flushed and checked
// before the new file takes the old one's place, and the directory is synced
// afterwards, so a full disk or a power cut never leaves an empty or half
// file: when any step fails, the old file is whole and the result says why.
//
// A file with more than one hard link, or whose owner or group a new file
// cannot be given, would lose them to a new file: it is written in place
// instead, once a complete copy of it is safe beside it. When that write
// fails, the old text is put back from the copy; should even that fail, the
// copy stays, and `keptCopy` (when given) names it. `keptCopy` is empty
// whenever no copy is left.
FileResult replaceFileWith(const QString& path, const std::function<bool(QIODevice&)>& write,
                           QString* keptCopy = nullptr);

// Makes a rename or a removal in `directory` durable. Failures are not
// reported: some filesystems cannot sync a directory.
void syncDirectory(const QString& directory);
