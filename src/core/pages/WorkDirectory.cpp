#include "core/pages/WorkDirectory.h"

#include "core/io/GuardedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <vector>

QString WorkDirectory::lockPath(const QString& directory)
{
    return directory + QStringLiteral("tglm.lock");
}

WorkDirectory::WorkDirectory(const QString& programDirectory)
{
    const OwnStatus lockThere = ownStatus(lockPath(programDirectory));
    // A lock that is not ours (a link, another user's) is not read, taken
    // over or removed: this editor keeps to a folder of its own.
    foreignLock_ = lockThere == OwnStatus::Foreign;
    if (!foreignLock_) {
        lock_ = std::make_unique<QLockFile>(lockPath(programDirectory));
        // A lock left by an editor that is no longer running is taken over.
        if (lock_->tryLock(0)) {
            kind_ = Kind::Shared;
            path_ = programDirectory;
            tookStaleLock_ = lockThere == OwnStatus::Ours;
            return;
        }
        lock_.reset();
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
        auto lock = std::make_unique<QLockFile>(lockPath(path));
        if (lock->tryLock(0))
            return {path, std::move(lock)};
        // No room for the lock, or another editor starting took the folder for
        // one left behind in the instant before: an empty folder goes again.
        QDir().rmdir(folder.path());
    }
    return {};
}

void WorkDirectory::leaveAsFound()
{
    kind_ = Kind::Memory;
    path_.clear();
    leaveLock_ = true;
}

WorkDirectory::~WorkDirectory()
{
    if (leaveLock_) {
        // The lock file stays, naming a process that will be gone: stale at
        // the next start. Held to the end, never released.
        static auto* const left = new std::vector<QLockFile*>;
        left->push_back(lock_.release());
        return;
    }
    const QString privateFolder = kind_ == Kind::Private && !keep_ ? path_ : QString();
    lock_.reset();
    if (!privateFolder.isEmpty())
        QDir(privateFolder).removeRecursively();
}
