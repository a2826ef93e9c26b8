#include "gui/MainWindowFixture.h"
#include "pages/DocumentCodec.h"
#include "pages/PageCommands.h"
#include "pages/PageSet.h"

#include <QScrollBar>

namespace {

struct Document {
    const char* name;
    QByteArray bytes;
};

std::ostream& operator<<(std::ostream& os, const Document& d) { return os << d.name; }

QByteArray everyByteBut(char a, char b)
{
    QByteArray bytes;
    for (int v = 0; v < 256; ++v) {
        if (v != a && v != b)
            bytes.append(char(v));
    }
    return bytes;
}

const Document kDocuments[] = {
    {"utf8", QByteArray("<P>caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80</P>\n")},
    {"utf8 bom", QByteArray("\xef\xbb\xbf<P>\xc3\xa9</P>\n")},
    {"utf16le bom", QByteArray("\xff\xfe<\0P\0>\0\xe9\0\n\0", 12)},
    {"windows-1252, every byte", everyByteBut('\n', '\r') + "\r\n"},
    {"crlf", QByteArray("<Html>\r\n<Body>\r\n</Html>\r\n")},
    {"lf", QByteArray("<Html>\n\n</Html>\n")},
    {"cr", QByteArray("one\rtwo\r")},
    {"no final line break", QByteArray("a\nb")},
    {"non-breaking space and tab", QByteArray("a\xc2\xa0\tb\n")},
    {"utf16be bom, odd length", QByteArray("\xfe\xff\0a\0b\x41", 7)},
    {"binary with nul bytes", QByteArray("\0\x01" "binary\0\r\n\xff\xfe", 13)},
    {"invalid utf-8", QByteArray("ok \xc0\xaf \xed\xa0\x80 \xe2\x82")},
    {"empty", QByteArray()},
};

class RoundTrip : public MainWindowTest, public ::testing::WithParamInterface<Document> {
protected:
    void open(const QString& file)
    {
        answerFileDialog(file);
        action("Open")->trigger();
        ASSERT_EQ(find<QLineEdit>("filetext")->text(), file);
    }
    void switchAwayAndBack()
    {
        auto* scroll = find<QScrollBar>("HScroll1");
        scroll->setValue(2);
        scroll->setValue(1);
    }
};

TEST_P(RoundTrip, SavedUnchangedIsByteIdentical)
{
    const Document& d = GetParam();
    const QString file = path("doc.txt");
    writeFile("doc.txt", d.bytes);
    open(file);
    switchAwayAndBack();
    action("save")->trigger();
    EXPECT_EQ(readBytes(file), d.bytes);
}

TEST_P(RoundTrip, EditedKeepsEncodingAndLineEnding)
{
    const Document& d = GetParam();
    const QString file = path("doc.txt");
    writeFile("doc.txt", d.bytes);
    const DecodedDocument before = decodeDocument(d.bytes);
    open(file);
    editor()->setSelStart(editor()->length());
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), "x");
    switchAwayAndBack();
    action("save")->trigger();
    const DecodedDocument after = decodeDocument(readBytes(file));
    EXPECT_EQ(after.text, before.text + "\nx");
    if (!d.bytes.isEmpty()) {
        EXPECT_EQ(after.format.encoding, before.format.encoding);
        EXPECT_EQ(after.format.lineEnding, before.format.lineEnding);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RoundTrip, ::testing::ValuesIn(kDocuments));

}  // namespace

namespace {

TEST_F(MainWindowTest, OneLineOfTwentyMegabytesOpensAndSavesWhole)
{
    // With a blank every seventh character, and with none at all.
    for (const char blank : {' ', 'b'}) {
        SCOPED_TRACE(blank == ' ' ? "blanks" : "no blank");
        QByteArray line(20 * 1024 * 1024, 'a');
        for (qsizetype i = 0; i < line.size(); i += 7)
            line[i] = blank;
        writeFile("one.txt", line);
        answerFileDialog(path("one.txt"));
        action("Open")->trigger();
        ASSERT_EQ(editor()->length(), line.size());
        QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor(), "xy");
        QCoreApplication::processEvents();
        action("save")->trigger();
        EXPECT_EQ(readBytes(path("one.txt")), line + "xy");
        window->pageCommands().pages().setSaved(1, true);
    }
}

}  // namespace
