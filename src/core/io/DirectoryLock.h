#pragma once

#include <QString>

#include <chrono>

// Keeps the other editors in a directory out while this one reads, or merges
// and rewrites, a file they share (tglm.ini). It is an flock on the directory
// itself, so no file is made for it, a file renamed into place stays under it,
// and it never meets tglm.lock's flock or the record locks held on the
// directory. Held from construction to destruction.
//
// A lock that a stuck editor keeps is waited for at most `patience`; then, or
// when the directory cannot be opened or locked at all, the holder goes on
// without it, as editors did before the lock.
class DirectoryLock {
public:
    static constexpr std::chrono::milliseconds kPatience{2000};

    explicit DirectoryLock(const QString& directory, std::chrono::milliseconds patience = kPatience);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
