// Save keeps the page's encoding: what it cannot hold goes in as references
// where a browser reads them, and elsewhere the person is asked first.
#include "core/pages/DocumentCodec.h"
#include "support/BrowserReading.h"
#include "support/PagesFixture.h"

#include <gtest/gtest.h>

namespace {

class SaveEncoding : public PagesFixture {
protected:
    // The page opened from `bytes`, `typed` put in before each mark "|".
    void openAndType(const QByteArray& bytes, const QString& typed)
    {
        writeFile("page.html", bytes);
        answerFile("page.html");
        pages->open();
        for (qsizetype at = buffer.text().indexOf(u'|'); at >= 0; at = buffer.text().indexOf(u'|')) {
            buffer.select(int(at), 1);
            buffer.setSelText(typed);
        }
    }
    // The saved file as a browser reads it: in the charset it declares,
    // references resolved.
    QString asBrowserReads() const
    {
        return resolveReferences(decodeDocument(readBytes(path("page.html"))).text);
    }

    const QByteArray latin1Page = QByteArray(
        "<html><head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\r\n"
        "</head><body>\r\n<p title=\"|\">caf\xE9 |</p>\r\n");
};

TEST_F(SaveEncoding, TextAndAttributeValuesGetReferences)
{
    openAndType(latin1Page, QStringLiteral("中"));
    pages->save();
    EXPECT_EQ(pageView.statusText, "Save complete.");
    EXPECT_TRUE(saved());
    const QByteArray file = readBytes(path("page.html"));
    EXPECT_TRUE(file.contains("<p title=\"&#x4E2D;\">caf\xE9 &#x4E2D;</p>\r\n")) << file.toStdString();
    EXPECT_EQ(decodeDocument(file).format.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(asBrowserReads(), buffer.text());
    EXPECT_TRUE(prompts.asked.filter(QStringLiteral("Save")).isEmpty());
}

TEST_F(SaveEncoding, AScriptAsksAndNoSavesNothing)
{
    openAndType(latin1Page + "<script>var s = '|';</script>\r\n", QStringLiteral("中"));
    const qsizetype inScript = buffer.text().lastIndexOf(u'中');
    prompts.answers = {Prompts::Answer::No};
    pages->save();
    EXPECT_EQ(prompts.asked.back(), "Save");
    EXPECT_EQ(readBytes(path("page.html")), latin1Page + "<script>var s = '|';</script>\r\n");
    EXPECT_FALSE(saved());
    EXPECT_EQ(buffer.selStart(), inScript);
    EXPECT_EQ(buffer.selLength(), 0);
    EXPECT_EQ(pageView.statusText, "Error occured in save.");
}

TEST_F(SaveEncoding, AScriptAsksAndYesSavesInUtf8WithTheDeclarationChanged)
{
    openAndType(latin1Page + "<script>var s = '|';</script>\r\n", QStringLiteral("中"));
    prompts.answers = {Prompts::Answer::Yes};
    pages->save();
    EXPECT_TRUE(saved());
    EXPECT_EQ(pageView.statusText, "Save complete.");
    EXPECT_TRUE(buffer.text().contains(QStringLiteral("content=\"text/html; charset=utf-8\"")));
    const DecodedDocument reread = decodeDocument(readBytes(path("page.html")));
    EXPECT_EQ(reread.format, (DocumentFormat{TextEncoding::Utf8, LineEnding::CRLF}));
    // Written as characters now, the references too.
    EXPECT_EQ(reread.text, buffer.text());
    EXPECT_FALSE(reread.text.contains(QStringLiteral("&#x")));
    EXPECT_EQ(pages->pages().format(pages->currentPage()).encoding, TextEncoding::Utf8);
}

// The invalid bytes come back as they were in the page saved in UTF-8 too.
TEST_F(SaveEncoding, Utf8FallbackKeepsTheInvalidBytes)
{
    openAndType(QByteArray("<head><meta charset=\"shift_jis\"></head><p>\x82 |</p><style>|</style>"),
                QStringLiteral("한"));
    prompts.answers = {Prompts::Answer::Yes};
    pages->save();
    EXPECT_EQ(readBytes(path("page.html")),
              QByteArray("<head><meta charset=\"utf-8\"></head><p>\x82 \xED\x95\x9C</p>"
                         "<style>\xED\x95\x9C</style>"));
}

}  // namespace
