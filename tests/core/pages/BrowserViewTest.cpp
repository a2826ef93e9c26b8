#include "core/pages/BrowserView.h"

#include "support/PagesFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class BrowserViewTest : public PagesFixture {
protected:
    std::optional<BrowserView::Shown> show()
    {
        return browser.fileFor(*pages, buffer, pageView.fileName);
    }
    BrowserView browser;
};

TEST_F(BrowserViewTest, ASavedPageShowsItsOwnFile)
{
    writeFile("a.html", "<P>a</P>");
    pages->openFiles({path("a.html")});
    const auto shown = show();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->path, path("a.html"));
    EXPECT_FALSE(shown->copy);
    EXPECT_TRUE(browser.folder().isEmpty());
}

// Whenever the file is not what the page holds, the browser gets a copy.
TEST_F(BrowserViewTest, APageThatIsNotItsFileShowsACopyOfItsText)
{
    // Windows-1252 with CR LF: the copy has the bytes a save would write.
    writeFile("old.txt", QByteArray("caf\xe9\r\n", 6));
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"typed into", [this] { buffer.setSelStart(buffer.length()); type("!"); }},
        {"another name typed into the name box",
         [this] { pageView.typeFileName(path("other.txt")); }},
        {"the file changed by another program", [this] { writeFile("old.txt", "theirs"); }},
        {"the file removed", [this] { QFile::remove(path("old.txt")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("old.txt", QByteArray("caf\xe9\r\n", 6));
        pages->pages().setSaved(1, true);
        pages->openFiles({path("old.txt")});
        ASSERT_EQ(buffer.text(), QString::fromUtf8("caf\u00e9\n"));
        c.make();
        const auto shown = show();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->copy);
        EXPECT_TRUE(shown->path.startsWith(browser.folder() + "/"));
        EXPECT_EQ(QFileInfo(shown->path).fileName(), QFileInfo(pageView.fileName).fileName());
        EXPECT_EQ(readBytes(shown->path),
                  QByteArray("caf\xe9\r\n", 6) + (buffer.text().endsWith('!') ? "!" : ""));
    }
    // Nothing of the user's was written.
    EXPECT_FALSE(QFileInfo::exists(path("other.txt")));
}

// A copy of a page its encoding cannot hold is the page as a save in UTF-8
// would write it.
TEST_F(BrowserViewTest, ACopyTheEncodingCannotHoldIsInUtf8)
{
    writeFile("old.html", QByteArray("<head></head><script>caf\xe9</script>\n"));
    pages->openFiles({path("old.html")});
    buffer.setSelStart(buffer.length());
    type(QStringLiteral("<!-- \u03A9 -->"));
    const auto shown = show();
    ASSERT_TRUE(shown);
    EXPECT_EQ(readBytes(shown->path), QByteArray("<head><meta charset=\"utf-8\"></head>"
                                                 "<script>caf\xC3\xA9</script>\n<!-- \xCE\xA9 -->"));
}

TEST_F(BrowserViewTest, CopiesLiveInAPrivateFolderThatGoesWithTheEditor)
{
    type("<P>new</P>");
    QString folder;
    {
        BrowserView view;
        const auto shown = view.fileFor(*pages, buffer, QString());
        ASSERT_TRUE(shown);
        folder = view.folder();
        EXPECT_TRUE(shown->path.endsWith("/1/page1.html"));
        EXPECT_EQ(readBytes(shown->path), "<P>new</P>");
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther |
                                                    QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        EXPECT_FALSE(folder.startsWith(workDir()));

        // A second look writes the page's text again, in the same place.
        type(" more");
        const auto again = view.fileFor(*pages, buffer, QString());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->path, shown->path);
        EXPECT_EQ(readBytes(again->path), "<P>new</P> more");

        // Another page of the same name does not meet it.
        pages->switchPage(2);
        type("two");
        const auto two = view.fileFor(*pages, buffer, QString());
        ASSERT_TRUE(two);
        EXPECT_TRUE(two->path.endsWith("/2/page2.html"));
        EXPECT_EQ(readBytes(shown->path), "<P>new</P> more");
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Copies left by an editor that was killed go at a later start; those of an
// editor still running, and a folder still being made, stay.
TEST_F(BrowserViewTest, CopiesOfAnEditorThatIsGoneAreRemovedAtTheNextStart)
{
    const QByteArray oldTemp = qgetenv("TMPDIR");
    ASSERT_TRUE(QDir().mkpath(path("temp")));
    qputenv("TMPDIR", QFile::encodeName(path("temp")));
    type("<P>new</P>");
    const pid_t child = ::fork();
    if (child == 0) {
        // Killed with a copy shown: nothing of the editor runs at its end.
        auto* killed = new BrowserView;
        ::_exit(killed->fileFor(*pages, buffer, QString()) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QStringList left = QDir(path("temp")).entryList({"tagloom-view-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);
    const QString making = path("temp/tagloom-view-making");
    ASSERT_TRUE(QDir().mkpath(making));  // no lock yet: still being made
    {
        BrowserView running;
        ASSERT_TRUE(running.fileFor(*pages, buffer, QString()));

        BrowserView::removeAbandoned();
        EXPECT_FALSE(QFileInfo::exists(path("temp/") + left[0]));
        EXPECT_TRUE(QFileInfo::exists(running.folder()));
        EXPECT_TRUE(QFileInfo::exists(making));
    }
    qputenv("TMPDIR", oldTemp);
}

TEST_F(BrowserViewTest, ANameBoxOfDotsStillGivesAFileInTheFolder)
{
    type("x");
    for (const char* name : {".", "..", "/"}) {
        SCOPED_TRACE(name);
        const auto shown = browser.fileFor(*pages, buffer, QString::fromLatin1(name));
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->path.startsWith(browser.folder() + "/1/"));
        EXPECT_EQ(readBytes(shown->path), "x");
    }
}

}  // namespace
