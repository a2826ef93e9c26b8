/*
 * Checks how files are read, replaced and removed under two different rules. The editor's own
 * files are refused when something foreign stands in their place, while documents may be reached
 * through a link as long as a regular file is at its end. Both kinds of read stop at a size limit
 * given by the caller. The last test covers the notices that tell the user about such files, which
 * are kept until a sink is set.
 */
#include "core/io/FileNotices.h"
#include "core/io/GuardedFiles.h"
#include "support/PlantedFiles.h"
#include "support/TempDirTest.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

class GuardedFilesTest : public TempDirTest {
protected:
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A short write counts as failure, and the result is what a write callback hands back to
    // replaceOwnFile.
    static bool writes(const QByteArray& bytes, QIODevice& file)
    {
        return file.write(bytes) == bytes.size();
    }
    // Permission bits alone, or -1 when stat fails, which no real mode can equal.
    static int mode(const QString& file)
    {
        struct stat st;
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
};

// Puts one kind of planted entry where tglm.ini belongs, with private.txt as the file that must
// come to no harm.
class PlantedOwnFile : public GuardedFilesTest, public ::testing::WithParamInterface<Planted> {
protected:
    void SetUp() override
    {
        GuardedFilesTest::SetUp();
        put("private.txt", "the user's private text");
        // Reported through a flag because GTEST_SKIP returns from the function it stands in; used
        // here in SetUp, it also keeps the test body from running.
        bool skip = false;
        plant(GetParam(), path("tglm.ini"), path("private.txt"), &skip);
        if (skip)
            GTEST_SKIP() << "only root can plant another user's file";
    }
};

// Each operation must refuse, and the directory must look as before. The closing count of two is
// private.txt and the planted entry; the Hidden and System filters are there so that dot files,
// pipes and dangling links are counted too.
TEST_P(PlantedOwnFile, IsNeitherReadNorWrittenNorRemoved)
{
    const QString own = path("tglm.ini");
    EXPECT_EQ(ownStatus(own), OwnStatus::Foreign);
    const GuardedRead read = readOwnBytes(own, 1024);
    EXPECT_EQ(read.kind(), FileResult::Kind::Foreign);
    EXPECT_EQ(read.result.about(own), "tglm.ini: not a plain file of yours");
    EXPECT_TRUE(read.bytes.isEmpty());

    const auto write = [](QIODevice& f) { return writes("the editor's settings", f); };
    EXPECT_EQ(replaceOwnFile(own, write, true, true).kind(), FileResult::Kind::Foreign);
    EXPECT_FALSE(removeOwnFile(own));

    EXPECT_EQ(readBytes(path("private.txt")), "the user's private text");
    // The link test comes first because exists() follows links and is false for a dangling one.
    EXPECT_TRUE(QFileInfo(own).isSymLink() || QFileInfo::exists(own));
    // Nothing of the editor's was left beside it.
    EXPECT_EQ(QDir(workDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                        QDir::System)
                  .size(),
              2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedOwnFile, ::testing::ValuesIn(kPlantedKinds));

TEST_F(GuardedFilesTest, OwnFilesAreReadAndReplaced)
{
    EXPECT_EQ(ownStatus(path("tmpundo.tlp")), OwnStatus::Missing);
    EXPECT_EQ(readOwnBytes(path("tmpundo.tlp"), 1024).kind(), FileResult::Kind::Missing);

    // A new file of the program's own is private; one that replaces keeps its mode.
    const auto write = [](QIODevice& f) { return writes("snapshot", f); };
    ASSERT_TRUE(replaceOwnFile(path("tmpundo.tlp"), write, false, false).ok());
    EXPECT_EQ(mode(path("tmpundo.tlp")), 0600);
    const GuardedRead read = readOwnBytes(path("tmpundo.tlp"), 1024);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, "snapshot");
    EXPECT_EQ(read.stamp.size, 8);

    put("tglm.ini", "old");
    // Sets 0644, which differs from the 0600 of a new file, so the check below shows that the old
    // mode was kept.
    ASSERT_TRUE(QFile::setPermissions(path("tglm.ini"), QFile::ReadOwner | QFile::WriteOwner |
                                                            QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(replaceOwnFile(path("tglm.ini"), write, true, true).ok());
    EXPECT_EQ(mode(path("tglm.ini")), 0644);
    EXPECT_EQ(readBytes(path("tglm.ini")), "snapshot");

    EXPECT_TRUE(removeOwnFile(path("tmpundo.tlp")));
    EXPECT_FALSE(QFile::exists(path("tmpundo.tlp")));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(removeOwnFile(path("tmpundo.tlp")));
}

// The limit itself is still allowed: 1025 bytes fail at 1024 and pass at 1025.
TEST_F(GuardedFilesTest, ReadsStopAtTheLimit)
{
    put("tglm.ini", QByteArray(1025, 'x'));
    EXPECT_EQ(readOwnBytes(path("tglm.ini"), 1024).result.about("tglm.ini"),
              "tglm.ini: File too large");
    EXPECT_EQ(readOwnBytes(path("tglm.ini"), 1024).kind(), FileResult::Kind::TooLarge);
    EXPECT_EQ(readRegularBytes(path("tglm.ini"), 1024).kind(), FileResult::Kind::TooLarge);
    EXPECT_TRUE(readOwnBytes(path("tglm.ini"), 1025).ok());
}

TEST_F(GuardedFilesTest, DocumentsFollowLinksToRegularFilesOnly)
{
    put("page.html", "<p>the page</p>");
    ASSERT_TRUE(QFile::link(path("page.html"), path("link.html")));
    const GuardedRead linked = readRegularBytes(path("link.html"), 1024);
    ASSERT_TRUE(linked.ok());
    EXPECT_EQ(linked.bytes, "<p>the page</p>");

    // A pipe opens without waiting for a writer, and nothing is read from it or a device.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.html")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.html")));
    ASSERT_TRUE(QDir().mkdir(path("folder.html")));
    const struct {
        const char* name;
        const char* why;
    } special[] = {{"pipe.html", "Is a pipe"}, {"zero.html", "Is a device"},
                   {"folder.html", "Is a directory"}};
    for (const auto& c : special) {
        // The huge limit makes sure that the kind of file causes the refusal and not its size; a
        // read of /dev/zero would otherwise go on up to that limit.
        const GuardedRead read = readRegularBytes(path(c.name), qint64(1) << 40);
        EXPECT_EQ(read.kind(), FileResult::Kind::NotRegular) << c.name;
        EXPECT_EQ(read.result.text(), c.why) << c.name;
    }
    const GuardedRead missing = readRegularBytes(path("missing.html"), 1024);
    EXPECT_EQ(missing.kind(), FileResult::Kind::Missing);
    EXPECT_EQ(missing.result.text(), "No such file or directory");
}

// Notices are told once for each file name, whichever call made them. The repeated tmpundo.tlp is
// dropped, and the two that remain are joined into one message when the sink arrives.
TEST(FileNotices, EachFileIsToldOnceAndEarlyNoticesWaitTogether)
{
    FileNotices notices;
    notices.foreign("tmpundo.tlp", "Undo is off");
    notices.foreign("tmpundo.tlp", "Undo is off");
    notices.once("tglm.ini", "tglm.ini was put aside.");
    QStringList said;
    notices.setSink([&said](const QString& text) { said.append(text); });
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], "tmpundo.tlp: not a plain file of yours, left alone; Undo is off. "
                       "tglm.ini was put aside.");
    notices.foreign("tmptg2.tlp", "page 2 is kept in memory");
    // Dropped, since tglm.ini already had its notice through once(). Only the one for tmptg2.tlp
    // is added, which makes two.
    notices.foreign("tglm.ini", "the settings are not saved");
    EXPECT_EQ(said.size(), 2);
}

}  // namespace
