#pragma once

#include <QString>

#include <memory>

// The live editor that owns a folder of scratch files. It holds the folder's
// tglm.lock open with an exclusive flock, so a lock file whose holder is gone
// (killed, crashed) can be taken at once, and it holds a read lock of its own
// open file description on the folder itself, so a folder whose lock file was
// removed under a running owner is still seen to be held. Both locks go with
// the process, whatever ends it.
class OwnerLock {
public:
    enum class Status {
        Taken,
        Held,     // a live editor holds the folder
        Foreign,  // tglm.lock is not a plain file of ours: left alone
        Failed,   // no lock file can be made or opened there (see `error`)
    };
    struct Result {
        Status status = Status::Failed;
        std::unique_ptr<OwnerLock> lock;  // set when Taken
        bool stale = false;  // the lock file was there already: its holder was gone
        int error = 0;       // errno, for Failed
    };

    // `folder` ends in '/'. Without `create` only a lock file that is already
    // there is taken (a folder still being set up has none yet).
    static Result take(const QString& folder, bool create = true);
    static QString lockPath(const QString& folder);

    // Releases both locks; the lock file goes too while it is still the one held.
    ~OwnerLock();
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;

    QString folder() const { return folder_; }
    // Released without removing the lock file: the next start finds it stale.
    void leaveFile() { leaveFile_ = true; }
    // The folder was renamed by its owner: both locks go with it.
    void movedTo(const QString& folder) { folder_ = folder; }

    enum class State {
        Held,
        FileGone,    // tglm.lock was removed or replaced
        FolderGone,  // the folder was removed (and maybe made anew)
    };
    State check() const;
    // Takes the lock again where it went missing: the lock file, and in a
    // folder made anew the folder's lock too. False when another live editor
    // holds the folder now, or the folder is not there.
    bool putBack();

private:
    OwnerLock(const QString& folder, int fd, int folderFd);

    QString folder_;
    int fd_ = -1;
    int folderFd_ = -1;
    bool leaveFile_ = false;
};
