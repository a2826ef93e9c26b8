#pragma once

#include <QString>

#include <memory>

class OwnerLock;

// Where this editor keeps its scratch, index and undo files. The first editor
// started in a directory holds the lock file tglm.lock there and uses the
// directory itself; an editor started while another runs there uses a private
// folder .tagloom-XXXXXX of its own inside it, locked the same way, so neither
// touches the other's pages. When not even that folder can be made, the editor
// keeps its pages in memory and touches no file of the other editor.
class WorkDirectory {
public:
    enum class Kind { Shared, Private, Memory };

    explicit WorkDirectory(const QString& programDirectory);
    // Releases the lock; a private folder is removed with it unless its pages
    // are kept for recovery.
    ~WorkDirectory();
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

    Kind kind() const { return kind_; }
    bool shared() const { return kind_ == Kind::Shared; }
    bool inMemory() const { return kind_ == Kind::Memory; }
    // With a trailing '/'; empty in memory.
    QString path() const { return path_; }
    // The directory's lock was left by an editor that is no longer running.
    bool tookStaleLock() const { return tookStaleLock_; }
    // The directory's tglm.lock is not a file of ours, so it was left alone.
    bool foreignLock() const { return foreignLock_; }

    // The lock file of a directory, and a new folder .tagloom-XXXXXX in
    // `programDirectory` held by its own lock (null when none can be made).
    static QString lockPath(const QString& directory);
    struct LockedFolder {
        QString path;  // with a trailing '/'
        std::unique_ptr<OwnerLock> lock;
    };
    static LockedFolder makeLockedFolder(const QString& programDirectory);

    // What became of the lock since the last look, taken again where it can
    // be: the files of this editor may have to be written again, or elsewhere.
    enum class Check {
        Held,
        PutBack,       // tglm.lock had been removed and is back
        FolderMadeAnew,  // the folder was removed and made again: it is ours again, empty
        Moved,         // another editor holds the folder now: path() is a new folder
        Lost,          // the folder is gone and nothing could take its place
    };
    Check check();
    // Whether the lock is still as it was taken; nothing is put back.
    bool stillHeld() const;

    // The pages stay on disk when this editor ends, to be offered at the next start.
    void keepOnExit(bool keep) { keep_ = keep; }
    // What an earlier editor left in the directory could not be put aside:
    // this editor keeps its pages in memory and leaves the directory, its
    // lock file included, as it found it, to the next editor started there.
    void leaveAsFound();

private:
    QString programDirectory_;
    Kind kind_ = Kind::Memory;
    QString path_;
    std::unique_ptr<OwnerLock> lock_;
    bool tookStaleLock_ = false;
    bool foreignLock_ = false;
    bool keep_ = false;
};
