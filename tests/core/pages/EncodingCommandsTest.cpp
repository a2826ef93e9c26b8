// Document > Encoding: a page's file read again in an encoding the person
// chooses, and a page saved in another encoding.
#include "core/pages/DocumentCodec.h"
#include "support/PagesFixture.h"

#include <gtest/gtest.h>

namespace {

class EncodingCommands : public PagesFixture {
protected:
    void open(const QByteArray& bytes)
    {
        writeFile("page.html", bytes);
        answerFile("page.html");
        pages->open();
    }
    TextEncoding encoding() const { return pages->pages().format(pages->currentPage()).encoding; }

    // "Привет" in KOI8-R, on a page that wrongly says it is Latin-1.
    const QByteArray misdeclared = QByteArray(
        "<meta charset=\"iso-8859-1\">\n<p>\xF0\xD2\xC9\xD7\xC5\xD4</p>\n");
};

TEST_F(EncodingCommands, ReopenReadsTheFileAgainInTheChosenEncoding)
{
    open(misdeclared);
    ASSERT_EQ(encoding(), TextEncoding::Windows1252);
    pages->reopenWithEncoding(TextEncoding::Koi8R);
    EXPECT_EQ(buffer.text(), QStringLiteral("<meta charset=\"iso-8859-1\">\n<p>Привет</p>\n"));
    EXPECT_EQ(encoding(), TextEncoding::Koi8R);
    EXPECT_TRUE(saved());
    // Saved unchanged, the file is the same: reading it again changed nothing.
    pages->save();
    EXPECT_EQ(readBytes(path("page.html")), misdeclared);

    // Over changes it asks first; Cancel keeps the page as it is.
    type("x");
    prompts.confirmAnswers = {false};
    pages->reopenWithEncoding(TextEncoding::Windows1251);
    EXPECT_TRUE(prompts.asked.last().startsWith("Page not saved"));
    EXPECT_TRUE(buffer.text().startsWith("x"));
    EXPECT_EQ(encoding(), TextEncoding::Koi8R);
    // A page without a file has nothing to read again.
    pages->switchPage(2);
    pages->reopenWithEncoding(TextEncoding::Koi8R);
    EXPECT_TRUE(pageView.statusText.startsWith("Did not open file"));
}

TEST_F(EncodingCommands, SaveWithEncodingConvertsAndMakesTheDeclarationSayIt)
{
    struct Case {
        const char* name;
        QByteArray before;
        TextEncoding to;
        QByteArray after;
    };
    const Case cases[] = {
        {"a meta charset is rewritten", "<meta charset=\"utf-8\"><p>\xD0\x96</p>",
         TextEncoding::Windows1251, "<meta charset=\"windows-1251\"><p>\xC6</p>"},
        {"a content charset is rewritten",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\xC3\xA9",
         TextEncoding::ShiftJis,
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">&#xE9;"},
        {"a head without one gets one", "<html><head><title>\xE2\x82\xAC</title></head>",
         TextEncoding::Iso8859_15,
         "<html><head><meta charset=\"iso-8859-15\"><title>\xA4</title></head>"},
        {"a label that already says it stays", "<meta charset=latin1>caf\xE9",
         TextEncoding::Windows1252, "<meta charset=latin1>caf\xE9"},
        {"to UTF-8 from a legacy page", "<meta charset=koi8-r>\xF0",
         TextEncoding::Utf8, "<meta charset=utf-8>\xD0\x9F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.before);
        pages->saveWithEncoding(c.to);
        EXPECT_EQ(pageView.statusText, "Save complete.");
        EXPECT_EQ(readBytes(path("page.html")), c.after);
        EXPECT_EQ(encoding(), c.to);
        EXPECT_TRUE(saved());
        // Opened again, the file is read in the encoding it was saved in.
        const DecodedDocument again = decodeDocument(readBytes(path("page.html")));
        EXPECT_EQ(again.format.encoding, c.to);
    }
}

}  // namespace
