/*
 * Checks how an editor claims a folder through a lock file and what becomes of that claim.
 * OwnerLock::take returns a Result whose lock keeps the folder as long as it lives; a second take
 * meanwhile answers Held, even from the same process. The holder asks check whether file and
 * folder are still there, and putBack to restore a lock file that went missing. The tests build on
 * each earlier step, so the order of calls within a test matters.
 */
#include "core/io/OwnerLock.h"

#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Status = OwnerLock::Status;
using State = OwnerLock::State;

class OwnerLockTest : public TempDirTest {
protected:
    QString folder() const { return workDir(); }
    QString lockFile() const { return OwnerLock::lockPath(workDir()); }
};

TEST_F(OwnerLockTest, HeldUntilItsOwnerLetsGoThenFreeAndNotStale)
{
    OwnerLock::Result first = OwnerLock::take(folder());
    ASSERT_EQ(first.status, Status::Taken);
    EXPECT_FALSE(first.stale);
    EXPECT_TRUE(readBytes(lockFile()).startsWith(QByteArray::number(::getpid()) + "\nTagloom\n"));
    EXPECT_EQ(OwnerLock::take(folder()).status, Status::Held);
    // Resetting the pointer is what lets go: it removes the lock file, so the next take finds
    // nothing left behind and stale is false.
    first.lock.reset();
    EXPECT_FALSE(QFileInfo::exists(lockFile()));
    OwnerLock::Result next = OwnerLock::take(folder());
    EXPECT_EQ(next.status, Status::Taken);
    EXPECT_FALSE(next.stale);
}

TEST_F(OwnerLockTest, ALockWhoseProcessIsGoneIsTakenAtOnceAndSaidStale)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed: the lock file stays, its locks go with the process.
        auto* left = new OwnerLock::Result(OwnerLock::take(workDir()));
        ::_exit(left->lock ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 0 means the child did get the lock. If its take had failed, the rest of the test
    // would say nothing about a stale lock.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(lockFile()));
    OwnerLock::Result taken = OwnerLock::take(folder());
    EXPECT_EQ(taken.status, Status::Taken);
    EXPECT_TRUE(taken.stale);
}

TEST_F(OwnerLockTest, ALockFileRemovedUnderItsOwnerStillHoldsTheFolderAndIsPutBack)
{
    OwnerLock::Result owner = OwnerLock::take(folder());
    ASSERT_TRUE(owner.lock);
    ASSERT_TRUE(QFile::remove(lockFile()));
    EXPECT_EQ(OwnerLock::take(folder()).status, Status::Held);
    EXPECT_FALSE(QFileInfo::exists(lockFile()));  // the editor turned away made none
    EXPECT_EQ(owner.lock->check(), State::FileGone);
    EXPECT_TRUE(owner.lock->putBack());
    EXPECT_EQ(owner.lock->check(), State::Held);
    EXPECT_EQ(OwnerLock::take(folder()).status, Status::Held);
}

TEST_F(OwnerLockTest, AFolderMadeAnewIsTakenBackUnlessAnotherEditorHoldsItNow)
{
    const QString inner = path("inner/");
    ASSERT_TRUE(QDir().mkpath(inner));
    OwnerLock::Result owner = OwnerLock::take(inner);
    ASSERT_TRUE(owner.lock);
    ASSERT_TRUE(QDir(inner).removeRecursively());
    EXPECT_EQ(owner.lock->check(), State::FolderGone);
    EXPECT_FALSE(owner.lock->putBack());  // not there at all
    ASSERT_TRUE(QDir().mkpath(inner));
    {
        // This second owner lives only in this block. While it holds the new folder putBack must
        // fail; at the closing brace it lets go, and the same call below succeeds.
        OwnerLock::Result other = OwnerLock::take(inner);
        ASSERT_EQ(other.status, Status::Taken);
        EXPECT_FALSE(owner.lock->putBack());
    }
    EXPECT_TRUE(owner.lock->putBack());
    EXPECT_EQ(owner.lock->check(), State::Held);
    EXPECT_EQ(OwnerLock::take(inner).status, Status::Held);
}

TEST_F(OwnerLockTest, ALinkOrNoLockFileIsNotTaken)
{
    const QString inner = path("inner/");
    ASSERT_TRUE(QDir().mkpath(inner));
    // A folder whose lock file is not made yet is not taken when none may be made.
    EXPECT_EQ(OwnerLock::take(inner, false).status, Status::Failed);
    EXPECT_FALSE(QFileInfo::exists(OwnerLock::lockPath(inner)));
    // The link points at a file that does not exist. Opening it for writing would create that
    // file, so the last check shows that take did not write through the link.
    ASSERT_TRUE(QFile::link(path("elsewhere"), lockFile()));
    EXPECT_EQ(OwnerLock::take(folder()).status, Status::Foreign);
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere")));
}

}  // namespace
