#pragma once

#include "core/io/FileResult.h"

#include <QByteArray>
#include <QString>

// A file of the program's own, held open once it is written: what it holds
// stays at hand even when the file is removed or replaced under the editor
// (a clean-up script, the folder removed and made anew), so it can be read
// back and written again.
class HeldFile {
public:
    HeldFile() = default;
    ~HeldFile();
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // The own file at `path` (see GuardedFiles.h); closed when there is none,
    // and then `why` (when given) says why.
    static HeldFile open(const QString& path, FileResult* why = nullptr);

    bool isOpen() const { return fd_ >= 0; }
    qint64 size() const;
    // The whole file from its start, as it is, and as UTF-8 text. A file
    // that is not open reads as a failure too.
    FileResult readBytes(QByteArray& bytes) const;
    FileResult read(QString& text) const;
    // Whether the file at `path` is this one.
    bool standsAt(const QString& path) const;
    // Removes the file at `path` when it is this one; closes either way.
    void removeFrom(const QString& path);
    void close();

private:
    int fd_ = -1;
};
