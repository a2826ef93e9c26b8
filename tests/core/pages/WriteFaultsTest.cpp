#include "support/PagesFixture.h"
#include "support/SmallFilesystem.h"

#include "core/io/FileNotices.h"
#include "core/pages/DocumentCodec.h"
#include "core/settings/SettingsStore.h"
#include "core/text/TextBuffer.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <vector>

namespace {

// A small filesystem of its own, mounted for the test where the machine lets
// us (as root); elsewhere the test is skipped.
class SmallFilesystemTest : public PagesFixture {
protected:
    void SetUp() override
    {
        PagesFixture::SetUp();
        fs = std::make_unique<SmallFilesystem>(path("small"), "size=1m");
        if (!fs->mounted())
            GTEST_SKIP() << "no small filesystem can be mounted here";
    }
    void TearDown() override
    {
        fs.reset();
        PagesFixture::TearDown();
    }
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(fs->file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Page commands whose own files (template, scratch, undo) live on the small filesystem.
    std::unique_ptr<PageCommands> pagesThere()
    {
        auto there = std::make_unique<PageCommands>(*core, pageView, prompts, recent,
                                                    fs->path() + "/", fs->path() + "/");
        buffer.onChange = [p = there.get()] { p->markPageChanged(); };
        return there;
    }

    std::unique_ptr<SmallFilesystem> fs;
};

// A document of about `size` bytes in an encoding, as a file holds it.
QByteArray documentBytes(const char* encoding, int size)
{
    const QByteArray line = "<P>caf\xC3\xA9 line</P>\n";  // UTF-8
    QByteArray utf8;
    while (utf8.size() < size)
        utf8 += line;
    const QString text = QString::fromUtf8(utf8);
    const QByteArray kind = encoding;
    if (kind == "utf-16") {
        QByteArray out("\xFF\xFE", 2);
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return out.left(size & ~1);
    }
    if (kind == "windows-1252")
        return text.toLatin1().left(size);
    return utf8.left(size);
}

struct FullDiskCase {
    const char* encoding;
    int size;
};

std::ostream& operator<<(std::ostream& os, const FullDiskCase& c)
{
    return os << c.encoding << ' ' << c.size;
}

class FullDiskSave : public SmallFilesystemTest,
                     public ::testing::WithParamInterface<FullDiskCase> {};

// Smaller than the write buffer and larger: a failed write reports its text and
// never replaces the old file.
TEST_P(FullDiskSave, ReportsAndKeepsTheOldFileWhole)
{
    const FullDiskCase& c = GetParam();
    const QByteArray old = documentBytes(c.encoding, c.size);
    put("page.html", old);
    fs->fill();

    prompts.fileAnswers.append(fs->file("page.html"));
    pages->open();
    ASSERT_EQ(pageView.fileName, fs->file("page.html"));
    buffer.setSelStart(0);
    type("<!-- changed -->");

    pages->save();
    EXPECT_EQ(pageView.statusText, "Error occured in save.");
    EXPECT_EQ(pageView.statusReason, "page.html: No space left on device");
    EXPECT_FALSE(saved());
    EXPECT_EQ(readBytes(fs->file("page.html")), old);
    EXPECT_EQ(fs->files(), QStringList({"page.html"}));  // no temporary file left

    prompts.fileAnswers.append(fs->file("page.html"));
    pages->saveAs();
    EXPECT_EQ(pageView.statusText, "Error saving file.");
    EXPECT_EQ(pageView.statusReason, "page.html: No space left on device");
    EXPECT_FALSE(saved());
    EXPECT_EQ(readBytes(fs->file("page.html")), old);
    EXPECT_EQ(fs->files(), QStringList({"page.html"}));
}

INSTANTIATE_TEST_SUITE_P(Documents, FullDiskSave, ::testing::Values(
    FullDiskCase{"utf-8", 1024}, FullDiskCase{"utf-8", 15 * 1024}, FullDiskCase{"utf-8", 200 * 1024},
    FullDiskCase{"utf-16", 1024}, FullDiskCase{"utf-16", 15 * 1024}, FullDiskCase{"utf-16", 200 * 1024},
    FullDiskCase{"windows-1252", 1024}, FullDiskCase{"windows-1252", 15 * 1024},
    FullDiskCase{"windows-1252", 200 * 1024}));

struct InPlaceFault {
    const char* name;
    int oldSize;
    int holeTo;   // when not 0: the old file's length, a hole after its text
    int room;     // bytes free once the old file is there
    int newSize;
    bool copyKept;
};

std::ostream& operator<<(std::ostream& os, const InPlaceFault& c) { return os << c.name; }

class InPlaceWriteFault : public SmallFilesystemTest,
                          public ::testing::WithParamInterface<InPlaceFault> {};

// A file with two links is written in place. When the disk fills up on the
// way, the save fails and the old text is back in the file, or, where even
// that fails, in the copy the caller is told of; the links stay one file.
TEST_P(InPlaceWriteFault, ReportsAndKeepsTheOldText)
{
    const InPlaceFault& c = GetParam();
    const QString page = fs->file("page.html");
    const QString other = fs->file("other.html");
    QByteArray old = documentBytes("utf-8", c.oldSize);
    put("page.html", old);
    if (c.holeTo) {
        ASSERT_TRUE(QFile::resize(page, c.holeTo));
        old.append(QByteArray(c.holeTo - old.size(), '\0'));
    }
    ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(other).constData()),
              0);
    fs->leave(c.room);

    const TextBuffer newText(QString::fromUtf8(documentBytes("utf-8", c.newSize)));
    DocumentFormat format;
    QString kept;
    const FileResult written = writeDocument(other, newText, format, &kept);
    EXPECT_EQ(written.kind(), FileResult::Kind::NoSpace);
    EXPECT_EQ(written.text(), "No space left on device");

    struct stat pageStat, otherStat;
    ASSERT_EQ(::stat(QFile::encodeName(page).constData(), &pageStat), 0);
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &otherStat), 0);
    EXPECT_EQ(pageStat.st_ino, otherStat.st_ino);
    if (c.copyKept) {
        ASSERT_TRUE(kept.startsWith(fs->file(".other.html.old-"))) << kept.toStdString();
        EXPECT_EQ(readBytes(kept), old);
        EXPECT_EQ(fs->files(),
                  QStringList({QFileInfo(kept).fileName(), "other.html", "page.html"}));
    } else {
        EXPECT_TRUE(kept.isEmpty()) << kept.toStdString();
        EXPECT_EQ(readBytes(page), old);
        EXPECT_EQ(readBytes(other), old);
        EXPECT_EQ(fs->files(), QStringList({"other.html", "page.html"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, InPlaceWriteFault, ::testing::ValuesIn(std::vector<InPlaceFault>{
    {"no room for the copy", 1000, 0, 0, 9000, false},
    // Room for the copy alone: the new text fails past the old one's pages.
    {"new text shorter than the write buffer", 1000, 0, 4096, 9000, false},
    {"new text longer than the write buffer", 40000, 0, 40960, 200000, false},
    // A hole takes room only once written: the copy fills the disk all but
    // two pages, and the old text cannot go back into the pages the new one
    // did not reach.
    {"old text with a hole cannot be put back", 1000, 65536, 18 * 4096, 40000, true},
}), caseName<InPlaceFault>);

// The same, through Save: the message panel says where the old text is.
TEST_F(SmallFilesystemTest, ASaveThatLeavesTheCopySaysWhereTheOldTextIs)
{
    const QString page = fs->file("page.html");
    put("page.html", documentBytes("utf-8", 1000));
    ASSERT_TRUE(QFile::resize(page, 65536));
    ASSERT_EQ(::link(QFile::encodeName(page).constData(),
                     QFile::encodeName(fs->file("other.html")).constData()), 0);
    fs->leave(18 * 4096);
    FileNotices notices;
    QStringList said;
    notices.setSink([&said](const QString& text) { said << text; });
    pages->setNotices(&notices);
    type(QString::fromUtf8(documentBytes("utf-8", 40000)));
    pageView.typeFileName(page);
    pages->save();
    EXPECT_EQ(pageView.statusText, "Error occured in save.");
    EXPECT_EQ(pageView.statusReason, "page.html: No space left on device");
    ASSERT_EQ(said.size(), 1);
    const QString copy = said[0].section(" kept in ", 1).chopped(1);
    EXPECT_EQ(said[0], "page.html could not be written whole: its old text is kept in " + copy + ".");
    EXPECT_TRUE(copy.startsWith(fs->file(".page.html.old-"))) << copy.toStdString();
    EXPECT_EQ(QFileInfo(copy).size(), 65536);
}

TEST_F(SmallFilesystemTest, TemplateAndSettingsOnAFullDiskKeepTheirOldFiles)
{
    put("tglm.std", "<Html>&DATE</Html>\r\n");
    SettingsStore store(fs->path() + "/");
    store.values().recentFiles[0] = "/docs/first.html";
    ASSERT_TRUE(store.save());
    const QByteArray settings = readBytes(fs->file("tglm.ini"));
    fs->fill();

    auto there = pagesThere();
    type("a page for the template");
    there->saveAsTemplate();
    EXPECT_EQ(pageView.statusText, "Error in save");
    EXPECT_EQ(pageView.statusReason, "tglm.std: No space left on device");
    EXPECT_FALSE(there->pages().saved(1));
    EXPECT_EQ(readBytes(fs->file("tglm.std")), "<Html>&DATE</Html>\r\n");

    store.values().recentFiles[0] = "/docs/second.html";
    EXPECT_FALSE(store.save());
    EXPECT_EQ(readBytes(fs->file("tglm.ini")), settings);
    EXPECT_EQ(fs->files(), QStringList({"tglm.ini", "tglm.std"}));
}

TEST_F(SmallFilesystemTest, ScratchUndoAndIndexOnAFullDiskLoseNothing)
{
    auto there = pagesThere();
    EditorCore undoThere(fs->path() + "/");
    undoThere.setActiveEditor(&buffer);
    undoThere.setView(&view);
    type("page one");
    there->switchPage(2);
    type("snapshot");
    undoThere.runCommand(QStringLiteral("bold"));  // written while there is room
    fs->fill();

    // Small pages and snapshots: smaller than any write buffer.
    undoThere.runCommand(QStringLiteral("italic"));
    undoThere.runCommand(QStringLiteral("undo"));
    EXPECT_EQ(buffer.text(), "snapshot<B><I></I></B>");  // not the older snapshot
    EXPECT_FALSE(there->keepForRecovery());
    // The failed snapshot was removed, which made room for the swap of the
    // undo: the undo file holds the page as it stands.
    EXPECT_EQ(readBytes(fs->file("tmpundo.tlp")), "snapshot<B><I></I></B>");
    EXPECT_EQ(fs->files(), QStringList({"tmptg1.tlp", "tmpundo.tlp"}));
    EXPECT_EQ(readBytes(fs->file("tmptg1.tlp")), "page one");
    there->switchPage(1);
    EXPECT_EQ(buffer.text(), "page one");
    there->switchPage(2);
    EXPECT_EQ(buffer.text(), "snapshot<B><I></I></B>");
}

TEST_F(SmallFilesystemTest, ReadOnlyFilesystemKeepsTheOldFile)
{
    const QString doc = fs->file("page.html");
    put("page.html", "<P>old</P>\n");
    ASSERT_TRUE(fs->remount("size=1m", true));
    type("new text");
    pageView.typeFileName(doc);
    pages->save();
    EXPECT_EQ(pageView.statusText, "Error occured in save.");
    EXPECT_EQ(pageView.statusReason, "page.html: Read-only file system");
    EXPECT_FALSE(saved());
    EXPECT_EQ(readBytes(doc), "<P>old</P>\n");

    // Save as into the read-only place: the chosen name is kept, nothing written.
    prompts.fileAnswers.append(fs->file("other.html"));
    pages->saveAs();
    EXPECT_EQ(pageView.statusText, "Error saving file.");
    EXPECT_EQ(pageView.statusReason, "other.html: Read-only file system");
    EXPECT_EQ(pageView.fileName, fs->file("other.html"));
    EXPECT_FALSE(QFile::exists(fs->file("other.html")));
}

TEST_F(SmallFilesystemTest, FullDiskDuringAPageSwitchKeepsALargePage)
{
    auto there = pagesThere();
    fs->fill();
    const QString big(100 * 1024, QLatin1Char('y'));
    buffer.setText(big);
    there->switchPage(2);
    there->switchPage(1);
    EXPECT_EQ(buffer.text(), big);
}

}  // namespace
