#pragma once

#include <QString>

// What tells a file apart from the same file changed since: its size, its
// modification time to the nanosecond and which file the name led to (a
// program that saves by renaming a new file into place changes that).
struct FileStamp {
    qint64 size = -1;  // -1: no file
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    bool exists() const { return size >= 0; }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file a name leads to, links followed; no file: !exists().
FileStamp stampOf(const QString& path);
// The stamp of an open file.
FileStamp stampOfOpen(int fd);
