// A page's scratch file that cannot be read when the page comes to be shown:
// the page shows empty and the message panel says why, and for the rest of
// the run the file is neither removed nor written over, whatever is done on
// the page; the page lives in memory instead.
#include "core/io/FileNotices.h"
#include "core/io/FileStamp.h"
#include "support/PagesFixture.h"

namespace {

class UnreadScratch : public PagesFixture {
protected:
    void SetUp() override
    {
        PagesFixture::SetUp();
        notices.setSink([this](const QString& text) { said.append(text); });
        pages->setNotices(&notices);
        // Page 3 is kept in its scratch file, and page 1 is shown.
        pages->switchPage(3);
        type("page three");
        pages->switchPage(1);
        type("page one");
        ASSERT_EQ(readBytes(path("tmptg3.tlp")), "page three");
    }
    // The scratch file grown, the same file the page holds, past what a
    // page's file is read up to: a real read that fails, without root.
    void growPastTheLimit()
    {
        ASSERT_TRUE(QFile::resize(path("tmptg3.tlp"), (qint64(8) << 30) + 1));
        before = stampOf(path("tmptg3.tlp"));
    }
    // The file as it was after it grew: the same file, not written since.
    void expectLeftAsItWas()
    {
        EXPECT_EQ(stampOf(path("tmptg3.tlp")), before);
        QFile file(path("tmptg3.tlp"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(10), "page three");
    }

    FileNotices notices;
    QStringList said;
    FileStamp before;
};

TEST_F(UnreadScratch, ShowsEmptySaysWhyAndNeverTouchesTheFile)
{
    growPastTheLimit();
    pages->switchPage(3);
    EXPECT_EQ(buffer.text(), "");
    EXPECT_EQ(said, QStringList({"Page 3: its kept text could not be read (File too large); "
                                 "tmptg3.tlp is left as it is."}));
    EXPECT_TRUE(pages->pages().keptUnread(3));

    // Left empty, it is not removed.
    pages->switchPage(1);
    expectLeftAsItWas();
    // Typed on, it is kept in memory, never written there.
    pages->switchPage(3);
    type("typed since");
    EXPECT_FALSE(pages->keepForRecovery());
    pages->switchPage(1);
    EXPECT_TRUE(pages->pages().textInMemory(3));
    EXPECT_FALSE(pages->keepForRecovery());
    expectLeftAsItWas();
    pages->switchPage(3);
    EXPECT_EQ(buffer.text(), "typed since");
    // Said once, when the read failed.
    EXPECT_EQ(said.size(), 1);

    // Every page emptied and the run ended: the file stays for a later start.
    prompts.confirmAnswers = {true};
    pages->clearAllPages();
    type("after clearing");
    pages->switchPage(1);
    pages->removeKeptPages();
    expectLeftAsItWas();
    EXPECT_FALSE(QFile::exists(path("tmptg1.tlp")));
    EXPECT_FALSE(QFile::exists(path("tmpindex.tlp")));
    EXPECT_TRUE(pages->pages().anyKeptUnread());
}

// A page whose file reads is no different from before: nothing kept is not a
// failure, and an emptied page's file still goes.
TEST_F(UnreadScratch, AFileThatReadsIsShownAndAnEmptiedPageLosesItsFile)
{
    pages->switchPage(3);
    EXPECT_EQ(buffer.text(), "page three");
    pages->switchPage(4);
    EXPECT_EQ(buffer.text(), "");
    pages->switchPage(3);
    buffer.setText("");
    pages->switchPage(1);
    EXPECT_FALSE(QFile::exists(path("tmptg3.tlp")));
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    EXPECT_FALSE(pages->pages().anyKeptUnread());
}

}  // namespace
