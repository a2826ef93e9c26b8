#include "core/io/SafeWrite.h"
#include "support/CaseName.h"
#include "support/TempDirTest.h"

#include <QDir>
#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <vector>

namespace {

const QByteArray kOldText = "<P>the old text, longer than the new one</P>\n";
const QByteArray kNewText = "<P>new</P>\n";

struct stat statOf(const QString& file)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
    return st;
}

FileResult writeNewText(const QString& file, QString* keptCopy = nullptr)
{
    return replaceFileWith(
        file, [](QIODevice& device) { return device.write(kNewText) == kNewText.size(); },
        keptCopy);
}

class SafeWriteTest : public TempDirTest {
protected:
    void put(const QString& file, const QByteArray& bytes, mode_t mode)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        // chmod, not the umask: an unusual mode, set-id bits too.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    }
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
};

struct KeptFileCase {
    const char* name;
    int links;
    bool otherOwner;  // uid and gid 1001, given by root
    mode_t mode;
    bool inPlace;  // the same inode afterwards
};

std::ostream& operator<<(std::ostream& os, const KeptFileCase& c) { return os << c.name; }

class SavedFileKeeps : public SafeWriteTest, public ::testing::WithParamInterface<KeptFileCase> {};

// Whatever way the file is written, it keeps its links, owner, group and mode,
// and nothing else is left beside it.
TEST_P(SavedFileKeeps, LinksOwnerGroupAndMode)
{
    const KeptFileCase& c = GetParam();
    if (c.otherOwner && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const QString page = path("page.html");
    const QString other = path("other.html");
    put(page, kOldText, c.mode);
    if (c.links == 2) {
        ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(other).constData()),
                  0);
    }
    if (c.otherOwner) {
        ASSERT_EQ(::chown(QFile::encodeName(page).constData(), 1001, 1001), 0);
        // chown clears the set-id bits: they are given again.
        ASSERT_EQ(::chmod(QFile::encodeName(page).constData(), c.mode), 0);
    }
    const struct stat before = statOf(page);

    QString kept = QStringLiteral("not cleared");
    ASSERT_TRUE(writeNewText(page, &kept));
    EXPECT_TRUE(kept.isEmpty());

    const struct stat after = statOf(page);
    EXPECT_EQ(readBytes(page), kNewText);
    EXPECT_EQ(after.st_nlink, nlink_t(c.links));
    if (c.links == 2) {
        EXPECT_EQ(readBytes(other), kNewText);
        EXPECT_EQ(statOf(other).st_ino, after.st_ino);
    }
    EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(entries(workDir()), c.links == 2 ? QStringList({"other.html", "page.html"})
                                               : QStringList({"page.html"}));
}

INSTANTIATE_TEST_SUITE_P(Files, SavedFileKeeps, ::testing::ValuesIn(std::vector<KeptFileCase>{
    {"two links of ones own", 2, false, 0640, true},
    {"two links and another owner", 2, true, 0640, true},
    {"two links, another owner and set id bits", 2, true, 06750, true},
    // Root can give the new file the old one's owner: it takes the old one's place.
    {"another owner", 1, true, 0640, false},
    {"another owner and set id bits", 1, true, 06750, false},
}), caseName<KeptFileCase>);

// A crash in the middle of writing in place must not take the old text with
// it: while the new text goes in, the old one lies whole beside the file, in a
// private file with a name of its own, and it is gone once the save is done.
TEST_F(SafeWriteTest, WritingInPlaceKeepsACopyOfTheOldTextBesideTheFile)
{
    const QString page = path("page.html");
    put(page, kOldText, 0644);
    ASSERT_EQ(::link(QFile::encodeName(page).constData(),
                     QFile::encodeName(path("other.html")).constData()),
              0);

    QStringList during;
    QByteArray copied;
    mode_t copyMode = 0;
    QString kept;
    ASSERT_TRUE(replaceFileWith(
        page,
        [&](QIODevice& device) {
            during = entries(workDir());
            for (const QString& name : during) {
                if (name != QLatin1String("page.html") && name != QLatin1String("other.html")) {
                    copied = readBytes(path(name));
                    copyMode = statOf(path(name)).st_mode & 07777;
                }
            }
            return device.write(kNewText) == kNewText.size();
        },
        &kept));

    ASSERT_EQ(during.size(), 3) << during.join(' ').toStdString();
    EXPECT_TRUE(during.first().startsWith(QLatin1String(".page.html.")))
        << during.first().toStdString();
    EXPECT_EQ(copied, kOldText);
    EXPECT_EQ(copyMode, 0600u);
    EXPECT_EQ(readBytes(path("other.html")), kNewText);
    EXPECT_EQ(entries(workDir()), QStringList({"other.html", "page.html"}));
    EXPECT_TRUE(kept.isEmpty());
}

struct SharedFileCase {
    const char* name;
    uid_t owner;
    gid_t group;
    bool inPlace;
};

std::ostream& operator<<(std::ostream& os, const SharedFileCase& c) { return os << c.name; }

// The saver in these cases: uid 1002, primary group 1002, also in group 1001.
constexpr uid_t kSaver = 1002;
constexpr gid_t kSaversGroup = 1002;
constexpr gid_t kSharedGroup = 1001;

class SharedFileSaved : public SafeWriteTest, public ::testing::WithParamInterface<SharedFileCase> {};

// Saved by an ordinary user who may or may not give the new file the old one's
// owner and group: the file keeps them either way.
TEST_P(SharedFileSaved, KeepsItsOwnerAndGroup)
{
    const SharedFileCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can become another user for the save";
    ASSERT_EQ(::chmod(QFile::encodeName(workDir()).constData(), 0755), 0);
    const QString shared = path("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString page = shared + QStringLiteral("/page.html");
    put(page, kOldText, 0664);
    ASSERT_EQ(::chown(QFile::encodeName(page).constData(), c.owner, c.group), 0);
    const struct stat before = statOf(page);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {kSaversGroup, kSharedGroup};
        if (::setgroups(2, groups) != 0 || ::setgid(kSaversGroup) != 0 || ::setuid(kSaver) != 0)
            ::_exit(2);
        ::_exit(writeNewText(page) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the save failed, 2: the user could not be changed";

    const struct stat after = statOf(page);
    EXPECT_EQ(readBytes(page), kNewText);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
    EXPECT_EQ(entries(shared), QStringList({"page.html"}));
}

INSTANTIATE_TEST_SUITE_P(Files, SharedFileSaved, ::testing::ValuesIn(std::vector<SharedFileCase>{
    {"another members file in the shared group", 1003, kSharedGroup, true},
    {"own file in a group one has left", kSaver, 1005, true},
    // The saver may give its own file a group it belongs to: a new file takes its place.
    {"own file in another group of ones own", kSaver, kSharedGroup, false},
}), caseName<SharedFileCase>);

}  // namespace
