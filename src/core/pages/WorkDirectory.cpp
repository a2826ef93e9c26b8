#include "core/pages/WorkDirectory.h"

#include "core/io/OwnerLock.h"

#include <QDir>
#include <QTemporaryDir>

QString WorkDirectory::lockPath(const QString& directory)
{
    return OwnerLock::lockPath(directory);
}

WorkDirectory::WorkDirectory(const QString& programDirectory)
    : programDirectory_(programDirectory)
{
    // A lock left by an editor that is no longer running is taken over; one
    // that is not ours (a link, another user's) is not read, taken or
    // removed: this editor keeps to a folder of its own.
    OwnerLock::Result shared = OwnerLock::take(programDirectory);
    foreignLock_ = shared.status == OwnerLock::Status::Foreign;
    if (shared.lock) {
        kind_ = Kind::Shared;
        path_ = programDirectory;
        tookStaleLock_ = shared.stale;
        lock_ = std::move(shared.lock);
        return;
    }
    LockedFolder folder = makeLockedFolder(programDirectory);
    if (!folder.lock) {
        kind_ = Kind::Memory;
        return;
    }
    kind_ = Kind::Private;
    path_ = folder.path;
    lock_ = std::move(folder.lock);
}

WorkDirectory::LockedFolder WorkDirectory::makeLockedFolder(const QString& programDirectory)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTemporaryDir folder(programDirectory + QStringLiteral(".tagloom-XXXXXX"));
        if (!folder.isValid())
            break;
        // Removed only by hand, when its editor is done with it.
        folder.setAutoRemove(false);
        const QString path = folder.path() + QLatin1Char('/');
        OwnerLock::Result taken = OwnerLock::take(path);
        if (taken.lock)
            return {path, std::move(taken.lock)};
        // No room for the lock, or another editor starting took the folder for
        // one left behind in the instant before: an empty folder goes again.
        QDir().rmdir(folder.path());
    }
    return {};
}

WorkDirectory::Check WorkDirectory::check()
{
    if (!lock_)
        return Check::Held;
    const OwnerLock::State state = lock_->check();
    if (state == OwnerLock::State::Held)
        return Check::Held;
    if (lock_->putBack())
        return state == OwnerLock::State::FolderGone ? Check::FolderMadeAnew : Check::PutBack;
    // Gone for good, or taken by another editor: the pages go to a folder of
    // their own, which must not be one the other editor would take.
    LockedFolder folder = makeLockedFolder(programDirectory_);
    if (!folder.lock)
        return Check::Lost;
    // The old folder, if it is still there, holds another editor's files now:
    // it is never removed by this one.
    kind_ = Kind::Private;
    path_ = folder.path;
    lock_ = std::move(folder.lock);
    return Check::Moved;
}

bool WorkDirectory::stillHeld() const
{
    return !lock_ || lock_->check() == OwnerLock::State::Held;
}

void WorkDirectory::leaveAsFound()
{
    kind_ = Kind::Memory;
    path_.clear();
    // The lock file stays as it was found, stale: another editor may take
    // the directory, and its leftovers, while this one runs.
    if (lock_)
        lock_->leaveFile();
    lock_.reset();
}

WorkDirectory::~WorkDirectory()
{
    const QString privateFolder = kind_ == Kind::Private && !keep_ ? path_ : QString();
    lock_.reset();
    if (!privateFolder.isEmpty())
        QDir(privateFolder).removeRecursively();
}
