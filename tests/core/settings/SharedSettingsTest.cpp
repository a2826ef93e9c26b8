#include "core/builders/UrlHistory.h"
#include "core/pages/RecentFiles.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsStore.h"

#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

// Editors in one directory as the separate processes they are, each with a
// store of its own on the shared tglm.ini.

namespace {

// A pipe between the test and its children. Closing the last write end lets
// every process waiting on the read end go at the same moment.
class Pipe {
public:
    Pipe()
    {
        int ends[2];
        if (::pipe(ends) == 0) {
            read_ = ends[0];
            write_ = ends[1];
        }
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const { return read_ >= 0; }
    void closeRead() { closeEnd(read_); }
    void closeWrite() { closeEnd(write_); }

    void say()
    {
        const char byte = 1;
        while (::write(write_, &byte, 1) < 0 && errno == EINTR) {
        }
    }
    // False when every writer closed its end before saying as much.
    bool hear(int times)
    {
        closeWrite();
        for (int heard = 0; heard < times;) {
            char byte;
            const ssize_t got = ::read(read_, &byte, 1);
            if (got == 0 || (got < 0 && errno != EINTR))
                return false;
            heard += got > 0;
        }
        return true;
    }
    // Blocks until every writer has closed its end; false past `timeoutMs`.
    bool awaitClosed(int timeoutMs = -1)
    {
        closeWrite();
        for (;;) {
            pollfd end{read_, POLLIN, 0};
            const int ready = ::poll(&end, 1, timeoutMs);
            if (ready == 0)
                return false;
            char byte;
            if (ready > 0 && ::read(read_, &byte, 1) == 0)
                return true;
        }
    }

private:
    static void closeEnd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int read_ = -1;
    int write_ = -1;
};

// Flushed first, or the child would write the test's buffered output again.
pid_t forkClean()
{
    std::fflush(nullptr);
    return ::fork();
}

bool exitedWell(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QString fileOf(int editor) { return QStringLiteral("/docs/editor%1.html").arg(editor); }
QString urlOf(int editor) { return QStringLiteral("http://editor%1.example/").arg(editor); }
const QString kFileBefore = QStringLiteral("/docs/before.html");
const QString kUrlBefore = QStringLiteral("http://before.example/");

struct TogetherCase {
    const char* name;
    // Ended together: every editor has read the file before any writes it.
    bool pauseBeforeSave;
};

std::ostream& operator<<(std::ostream& os, const TogetherCase& c) { return os << c.name; }

const TogetherCase kTogetherCases[] = {
    {"started together", false},
    {"ended together", true},
};

class EditorsTogether : public TempDirTest, public ::testing::WithParamInterface<TogetherCase> {
protected:
    static constexpr int kRounds = 20;
    static constexpr int kEditors = 3;

    // One editor of the round, in its own process: it starts on the go, opens
    // a file and a link of its own and saves; when `saveGo` is set, it says it
    // has read the file and waits for that before saving.
    [[noreturn]] void editor(int number, Pipe& go, Pipe& loaded, Pipe* saveGo)
    {
        loaded.closeRead();
        go.awaitClosed();
        SettingsStore store(workDir());
        store.load();
        addRecentFile(store.values().recentFiles, fileOf(number));
        rememberUrl(store.values().urlHistory, urlOf(number));
        if (saveGo) {
            loaded.say();
            saveGo->awaitClosed();
        }
        ::_exit(store.save() ? 0 : 1);
    }
};

TEST_P(EditorsTogether, EveryEditorKeepsItsRecentFileAndUrl)
{
    for (int round = 1; round <= kRounds; ++round) {
        Settings before;
        before.recentFiles[0] = kFileBefore;
        before.urlHistory = QStringList{kUrlBefore};
        ASSERT_TRUE(saveSettingsFile(path("tglm.ini"), before));

        Pipe go, loaded, saveGo;
        ASSERT_TRUE(go.ok() && loaded.ok() && saveGo.ok());
        std::vector<pid_t> editors;
        for (int number = 1; number <= kEditors; ++number) {
            const pid_t child = forkClean();
            ASSERT_GE(child, 0);
            if (child == 0)
                editor(number, go, loaded, GetParam().pauseBeforeSave ? &saveGo : nullptr);
            editors.push_back(child);
        }
        go.closeWrite();
        if (GetParam().pauseBeforeSave) {
            ASSERT_TRUE(loaded.hear(kEditors));
            saveGo.closeWrite();
        }
        for (const pid_t child : editors)
            EXPECT_TRUE(exitedWell(child)) << "round " << round;

        Settings after;
        ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), after).ok());
        QStringList lost;
        for (int number = 0; number <= kEditors; ++number) {
            const QString file = number ? fileOf(number) : kFileBefore;
            const QString url = number ? urlOf(number) : kUrlBefore;
            if (std::find(after.recentFiles.begin(), after.recentFiles.end(), file) ==
                after.recentFiles.end())
                lost << file;
            if (!after.urlHistory.contains(url))
                lost << url;
        }
        EXPECT_EQ(lost, QStringList()) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorsTogether, ::testing::ValuesIn(kTogetherCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

class SharedSettings : public TempDirTest {};

TEST_F(SharedSettings, AStuckEditorsLockDelaysTheLoadAndTheSaveButStopsNeither)
{
    Settings before;
    before.recentFiles[0] = kFileBefore;
    ASSERT_TRUE(saveSettingsFile(path("tglm.ini"), before));

    Pipe holding, release;
    ASSERT_TRUE(holding.ok() && release.ok());
    const pid_t stuck = forkClean();
    ASSERT_GE(stuck, 0);
    if (stuck == 0) {
        holding.closeRead();
        const int dir = ::open(QFile::encodeName(workDir()).constData(), O_RDONLY | O_DIRECTORY);
        if (dir < 0 || ::flock(dir, LOCK_EX) != 0)
            ::_exit(1);
        holding.say();
        // Held until the test is done with the store. A load or a save that
        // waits for it to go shows as a failure here rather than a hang.
        ::_exit(release.awaitClosed(60 * 1000) ? 0 : 2);
    }
    ASSERT_TRUE(holding.hear(1));

    SettingsStore store(workDir());
    EXPECT_TRUE(store.load());
    EXPECT_EQ(store.values().recentFiles[0], kFileBefore);
    addRecentFile(store.values().recentFiles, fileOf(1));
    EXPECT_TRUE(store.save());
    release.closeWrite();
    EXPECT_TRUE(exitedWell(stuck));

    Settings after;
    ASSERT_TRUE(loadSettingsFile(path("tglm.ini"), after).ok());
    EXPECT_EQ(after.recentFiles[0], fileOf(1));
    EXPECT_EQ(after.recentFiles[1], kFileBefore);
}

}  // namespace
