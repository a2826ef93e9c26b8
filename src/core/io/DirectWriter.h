#pragma once

#include "core/io/FileResult.h"

#include <QIODevice>

#include <functional>

// Writes straight to an open file, with no buffer in between, and keeps what
// the failing write said: a write the file took only part of is tried again
// for the rest, so a disk that fills up on the way says "No space left on
// device" (Qt's files word such a short write as an unknown error).
class DirectWriter : public QIODevice {
public:
    // Early: each write is started on its way to the disk at once, for a
    // file that is synced when it is complete (a document).
    enum class WriteBack { Lazy, Early };

    explicit DirectWriter(int fd, WriteBack writeBack = WriteBack::Lazy);

    // What `write` puts into the open file through a DirectWriter came to:
    // false from `write` without a failing write is a failure too.
    static FileResult writeWith(int fd, const std::function<bool(QIODevice&)>& write,
                                WriteBack writeBack = WriteBack::Lazy);

    // What the first failing write said; done while none failed.
    FileResult result() const { return result_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    int fd_;
    WriteBack writeBack_;
    FileResult result_;
};
