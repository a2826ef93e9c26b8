#include "core/io/DirectoryLock.h"

#include "support/TempDirTest.h"

#include <QLockFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

class DirectoryLockTest : public TempDirTest {};

TEST_F(DirectoryLockTest, KeepsOutOnlyAnotherHolderOfTheDirectorysLock)
{
    // What a running editor holds there all along: tglm.lock, and a read lock
    // on the directory itself.
    QLockFile running(path("tglm.lock"));
    ASSERT_TRUE(running.tryLock(0));
    const int dir = ::open(QFile::encodeName(workDir()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    struct flock whole = {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(dir, F_OFD_SETLK, &whole), 0);

    {
        const DirectoryLock first(workDir());
        EXPECT_TRUE(first.held());
        // Another opening of the directory, as another editor's would be.
        const DirectoryLock second(workDir(), std::chrono::milliseconds(20));
        EXPECT_FALSE(second.held());
    }
    EXPECT_TRUE(DirectoryLock(workDir()).held());
    ::close(dir);
}

}  // namespace
