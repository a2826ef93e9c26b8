#include "pages/WorkDirectory.h"

#include <QLockFile>
#include <QTemporaryDir>

WorkDirectory::WorkDirectory(const QString& programDirectory) : path_(programDirectory)
{
    lock_ = std::make_unique<QLockFile>(programDirectory + QStringLiteral("tglm.lock"));
    // A lock left by an editor that is no longer running is taken over.
    if (lock_->tryLock(0))
        return;
    lock_.reset();
    private_ = std::make_unique<QTemporaryDir>(programDirectory + QStringLiteral(".tagloom-XXXXXX"));
    if (private_->isValid())
        path_ = private_->path() + QLatin1Char('/');
    else
        private_.reset();  // nowhere else to go: share the directory after all
}

WorkDirectory::~WorkDirectory() = default;
