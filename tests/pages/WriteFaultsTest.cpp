#include "support/PagesFixture.h"

#include <gtest/gtest.h>


#include <sys/mount.h>
#include <unistd.h>

namespace {

// A small filesystem of its own, mounted for the test where the machine lets
// us (as root); elsewhere the test is skipped.
class SmallFilesystem : public PagesFixture {
protected:
    void SetUp() override
    {
        PagesFixture::SetUp();
        mountPoint = path("small");
        ASSERT_TRUE(QDir().mkdir(mountPoint));
        if (geteuid() != 0 ||
            ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "no small filesystem can be mounted here";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
        PagesFixture::TearDown();
    }
    void remount(const char* options)
    {
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs",
                          MS_REMOUNT | (QByteArray(options).contains("ro") ? MS_RDONLY : 0),
                          "size=64k"),
                  0);
    }
    QStringList filesThere() const { return QDir(mountPoint).entryList(QDir::Files | QDir::Hidden); }

    QString mountPoint;
    bool mounted = false;
};

TEST_F(SmallFilesystem, FullDiskKeepsTheOldFileAndThePageUnsaved)
{
    const QString doc = mountPoint + "/page.html";
    writeFile("small/page.html", "<P>old</P>\n");
    type(QString(100 * 1024, QLatin1Char('x')));  // more than the filesystem holds
    pageView.fileName = doc;
    pages->save();
    EXPECT_EQ(pageView.statusText, "Error occured in save.");
    EXPECT_FALSE(saved());
    EXPECT_EQ(readBytes(doc), "<P>old</P>\n");
    EXPECT_EQ(filesThere(), QStringList({"page.html"}));  // no temporary file left
    EXPECT_EQ(buffer.length(), 100 * 1024);
}

TEST_F(SmallFilesystem, ReadOnlyFilesystemKeepsTheOldFile)
{
    const QString doc = mountPoint + "/page.html";
    writeFile("small/page.html", "<P>old</P>\n");
    remount("ro");
    type("new text");
    pageView.fileName = doc;
    pages->save();
    EXPECT_EQ(pageView.statusText, "Error occured in save.");
    EXPECT_FALSE(saved());
    EXPECT_EQ(readBytes(doc), "<P>old</P>\n");

    // Save as into the read-only place: the chosen name is kept, nothing written.
    prompts.fileAnswers.append(mountPoint + "/other.html");
    pages->saveAs();
    EXPECT_EQ(pageView.statusText, "Error saving file.");
    EXPECT_EQ(pageView.fileName, mountPoint + "/other.html");
    EXPECT_FALSE(QFile::exists(mountPoint + "/other.html"));
}

TEST_F(SmallFilesystem, FullDiskDuringAPageSwitchKeepsThePage)
{
    // Scratch files go to a full directory: the page stays in memory.
    PageCommands full(*core, pageView, prompts, recent, workDir(), mountPoint + "/");
    buffer.onChange = [&full] { full.markPageChanged(); };
    const QString big(100 * 1024, QLatin1Char('y'));
    buffer.setText(big);
    full.switchPage(2);
    full.switchPage(1);
    EXPECT_EQ(buffer.text(), big);
}

}  // namespace
