/*
 * Puts something that is not the user's own plain file where the editor expects one of its files,
 * and checks that the editor refuses it, reports it once and carries on. Each PlantedFiles test
 * runs for every kind in kPlantedKinds; SetUp writes a private file for the plant to lead to and
 * collects the notices, and TearDown checks that the private file is unchanged. The
 * SpecialDocuments tests cover documents the user picks, where links are followed but pipes,
 * devices and oversized files are refused.
 */
#include "core/io/FileNotices.h"
#include "core/pages/WorkDirectory.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsStore.h"
#include "support/PagesFixture.h"
#include "support/PlantedFiles.h"

#include <QFileInfo>

namespace {

// The contents of private.txt, which plant gets as its target. TearDown expects exactly these
// bytes.
const QByteArray kPrivate = "the user's private text";

// Each of the program's own files, with someone else's file planted in its
// place: the editor goes on without it, says so once, and neither reads the
// planted file nor writes through it.
class PlantedFiles : public PagesFixture, public ::testing::WithParamInterface<Planted> {
protected:
    // The private file must exist before a test plants anything that leads to it. Pages and undo
    // files report to the same notices object, so the size of said counts both together.
    void SetUp() override
    {
        PagesFixture::SetUp();
        writeFile("private.txt", kPrivate);
        notices.setSink([this](const QString& text) { said.append(text); });
        pages->setNotices(&notices);
        core->undoFiles().setNotices(&notices);
    }
    void TearDown() override
    {
        // After a skip or a fatal failure the test body did not run to its end, so the check is
        // left out.
        if (!HasFatalFailure() && !IsSkipped()) {
            EXPECT_EQ(readBytes(path("private.txt")), kPrivate);
        }
        PagesFixture::TearDown();
    }
    // False when this user cannot plant that kind of file.
    bool plantAt(const QString& name)
    {
        bool skip = false;
        plant(GetParam(), path(name), path("private.txt"), &skip);
        return !skip;
    }
    // Looks for both texts that could leak in: that of private.txt, reached through a plant, and
    // kForeignText.
    bool readsForeign(const QString& text) const
    {
        return text.contains(QString::fromUtf8(kPrivate)) || text.contains(QString::fromUtf8(kForeignText));
    }

    FileNotices notices;
    QStringList said;
};

// A macro, because GTEST_SKIP and ASSERT_FALSE return only from the function they stand in; inside
// a helper the test would run on. The second check stops the test when plantAt itself failed.
#define PLANT_OR_SKIP(name)                                                    \
    do {                                                                       \
        if (!plantAt(QStringLiteral(name)))                                    \
            GTEST_SKIP() << "only root can plant another user's file";         \
        ASSERT_FALSE(HasFatalFailure());                                       \
    } while (false)

TEST_P(PlantedFiles, SettingsAreTheDefaultsAndNeverWritten)
{
    PLANT_OR_SKIP("tglm.ini");
    SettingsStore store(workDir());
    store.setNotices(&notices);
    EXPECT_FALSE(store.load());
    // A refused file is not a missing one: load fails, yet missing() stays false.
    EXPECT_FALSE(store.missing());
    Settings defaults;
    // The store's values come out clamped, so the defaults need the same clamping before they can
    // be compared.
    clampGeometry(defaults);
    EXPECT_EQ(store.values(), defaults);
    store.values().recentFiles[0] = path("page.html");
    EXPECT_FALSE(store.save());
    // One notice for the failed load and the failed save together.
    EXPECT_EQ(said.size(), 1);
    EXPECT_TRUE(said.value(0).startsWith("tglm.ini: not a plain file of yours"));
}

TEST_P(PlantedFiles, TheTemplateIsNeitherReadNorWritten)
{
    PLANT_OR_SKIP("tglm.std");
    type("a page for the template");
    pages->saveAsTemplate();
    EXPECT_EQ(pageView.statusText, "Error in save");
    EXPECT_EQ(pageView.statusReason, "tglm.std: not a plain file of yours");
    EXPECT_FALSE(saved());
    pages->pages().setSaved(1, true);
    pages->standardTemplate();
    EXPECT_EQ(pageView.statusText, "Error : tglm.std not found");
    EXPECT_EQ(pageView.statusReason, "tglm.std: not a plain file of yours");
    // Neither failure may touch the page: the text that could not be saved as the template is
    // still in the buffer.
    EXPECT_EQ(buffer.text(), "a page for the template");
    // Once for the file, however often it is met.
    EXPECT_EQ(said.size(), 1);
}

TEST_P(PlantedFiles, AScratchFileShowsNothingAndThePageStaysInMemory)
{
    PLANT_OR_SKIP("tmptg2.tlp");
    pages->switchPage(2);
    EXPECT_EQ(buffer.text(), "");
    // The refused file must not make page 2 look used, or it would be passed over when a free page
    // is wanted.
    EXPECT_TRUE(pages->pageIsFree(2));
    type("page two");
    pages->switchPage(1);
    // Leaving page 2 cannot write its scratch file, so the text stays in memory, and the next
    // switch has to fetch it from there.
    EXPECT_TRUE(pages->pages().textInMemory(2));
    pages->switchPage(2);
    EXPECT_EQ(buffer.text(), "page two");
    pages->switchPage(1);
    EXPECT_EQ(said, QStringList({"tmptg2.tlp: not a plain file of yours, left alone; page 2 kept "
                                 "in memory."}));
}

TEST_P(PlantedFiles, AnUndoFileTurnsUndoOff)
{
    PLANT_OR_SKIP("tmpundo.tlp");
    type("text");
    buffer.setSelStart(0);
    buffer.setSelLength(4);
    run("bold");
    EXPECT_FALSE(core->undoFiles().enabled());
    EXPECT_EQ(view.enabled("undo"), 0);
    // Called directly, past the disabled command, to show that even then nothing planted gets into
    // the buffer.
    core->undoFiles().undo(buffer);
    EXPECT_FALSE(readsForeign(buffer.text()));
    // A second command must neither turn undo on again nor add a second notice.
    run("italic");
    EXPECT_FALSE(core->undoFiles().enabled());
    EXPECT_FALSE(readsForeign(buffer.text()));
    EXPECT_EQ(said.size(), 1);
    EXPECT_TRUE(said.value(0).endsWith("Undo is off."));
}

TEST_P(PlantedFiles, AnIndexFileIsNotWritten)
{
    PLANT_OR_SKIP("tmpindex.tlp");
    type("unsaved");
    // Only the index fails: the page's text still reaches its own scratch file, though the call as
    // a whole reports false.
    EXPECT_FALSE(pages->keepForRecovery());
    EXPECT_EQ(readBytes(path("tmptg1.tlp")), "unsaved");
    EXPECT_EQ(said.size(), 1);
}

TEST_P(PlantedFiles, ALockFileSendsTheEditorToAFolderOfItsOwn)
{
    PLANT_OR_SKIP("tglm.lock");
    WorkDirectory work(workDir());
    EXPECT_TRUE(work.foreignLock());
    // The shared directory counts as taken, just as if another editor ran there, so the work goes
    // to a private folder.
    EXPECT_EQ(work.kind(), WorkDirectory::Kind::Private);
    EXPECT_NE(work.path(), workDir());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedFiles, ::testing::ValuesIn(kPlantedKinds));

// A document is the person's choice: a link is followed, but a pipe or a
// device is not a document, and opening one never waits or fills memory.
class SpecialDocuments : public PagesFixture {};

TEST_F(SpecialDocuments, APipeOrADeviceDoesNotOpen)
{
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // careless open would hang the test. /dev/zero has no end, so reading it whole would fill
    // memory.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.html")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.html")));
    writeFile("page.html", "<p>the page</p>");
    ASSERT_TRUE(QFile::link(path("page.html"), path("link.html")));
    type("kept");
    pages->pages().setSaved(1, true);
    const struct {
        const char* name;
        const char* reason;
    } special[] = {{"pipe.html", "pipe.html: Is a pipe"}, {"zero.html", "zero.html: Is a device"}};
    for (const auto& c : special) {
        answerFile(c.name);
        pages->open();
        EXPECT_EQ(pageView.statusText, "Did not open file") << c.name;
        EXPECT_EQ(pageView.statusReason, c.reason);
        EXPECT_EQ(buffer.text(), "kept") << c.name;
    }
    answerFile("link.html");
    pages->open();
    EXPECT_EQ(buffer.text(), "<p>the page</p>");
}

TEST_F(SpecialDocuments, ADocumentOver2GiBIsRefusedUnread)
{
    // Sparse: nothing is written, and nothing may be read.
    QFile huge(path("huge.html"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // 2 << 30 is 2147483648 bytes, exactly 2 GiB; the one byte more takes the file just past the
    // limit.
    ASSERT_TRUE(huge.resize((qint64(2) << 30) + 1));
    huge.close();
    answerFile("huge.html");
    pages->open();
    EXPECT_EQ(pageView.statusText, "Did not open file");
    EXPECT_EQ(pageView.statusReason, "huge.html: File too large");
    EXPECT_EQ(buffer.text(), "");
}

}  // namespace
