#pragma once

#include "core/io/FileResult.h"
#include "core/io/FileStamp.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// The program's own files (tglm.ini, tglm.std, tglm.lock, scratch, index and
// undo files) live in a directory others may write to as well. They are used
// only as regular files owned by the user running the editor: never through a
// symbolic link, never another user's, never a pipe or a device.
enum class OwnStatus { Missing, Ours, Foreign };
// What stands at `path`, looked at without following a link.
OwnStatus ownStatus(const QString& path);

struct GuardedRead {
    FileResult result = FileResult::fromErrno(0);
    QByteArray bytes;
    FileStamp stamp;  // of the file read
    bool ok() const { return result.ok(); }
    FileResult::Kind kind() const { return result.kind(); }
};

// An own file, whole, when it is ours and at most `limit` bytes. Foreign: a
// link, another user's file, or anything but a regular file stands there.
GuardedRead readOwnBytes(const QString& path, qint64 limit);
// An own file already open, read whole from its start.
GuardedRead readOwnOpen(int fd, qint64 limit);
// A document: links are followed (the person chose the name), but only a
// regular file of at most `limit` bytes is read (NotRegular, TooLarge), and
// opening never waits (a pipe is not a document).
GuardedRead readRegularBytes(const QString& path, qint64 limit);

// Replaces the own file at `path` with a new file the editor makes beside it
// and renames into place: a link standing there is replaced, never followed.
// The new file is private (0600) unless `keepMode`: then it takes the mode of
// the file it replaces, or the usual mode for a new file. `durable` syncs the
// file and the directory. Foreign: a file not ours stands at `path` and was
// left alone.
FileResult replaceOwnFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                          bool durable, bool keepMode);

// Removes the own file at `path`; a file that is not ours stays. True when no
// file of ours is left there.
bool removeOwnFile(const QString& path);
