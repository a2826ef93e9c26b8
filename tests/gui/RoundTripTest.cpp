/*
 * Opens files in the main window, edits them or not, saves them, and compares what is then on disk
 * with what was there before. Each sample in kDocuments goes through both RoundTrip tests: one
 * wants the same bytes back, the other decodes the file before and after a small edit and compares
 * text, encoding and line ending. The remaining tests take one hard case each: mixed line endings,
 * a line of twenty megabytes, and a character the page's encoding cannot hold. The answer to a
 * file dialog or message box is always set before the action that brings it up.
 */
#include "core/pages/DocumentCodec.h"
#include "core/pages/PageCommands.h"
#include "core/pages/PageSet.h"
#include "gui/MainWindowFixture.h"

#include <QScrollBar>

namespace {

struct Document {
    const char* name;
    QByteArray bytes;
};

// GoogleTest prints a parameter through this operator, so a failure shows the sample's name
// instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const Document& d) { return os << d.name; }

QByteArray everyByteBut(char a, char b)
{
    QByteArray bytes;
    // The counter is an int because a char could not count to 256. The comparison is with a char,
    // which may be signed, so a and b are to be ASCII characters. Leaving out LF and CR gives 254
    // bytes, and the "\r\n" added in kDocuments makes one line with a single, clear ending.
    for (int v = 0; v < 256; ++v) {
        if (v != a && v != b)
            bytes.append(char(v));
    }
    return bytes;
}

// A sample with NUL bytes needs its length given, as the constructor would otherwise stop at the
// first NUL: the UTF-16LE one has a mark of 2 bytes and 5 characters of 2, so 12. Some literals
// are split in two because a hex escape takes in every hex digit after it, and the b of "binary"
// is one.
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
    {"mixed line endings", QByteArray("<Html>\r\n<Head>\n\n<Body>\r\n\r</Html>\r")},
    {"paragraph separators", QByteArray("<P>a\xe2\x80\xa9" "b</P>\n<P>c\xe2\x80\xa9\xe2\x80\xa9</P>\n")},
    {"mixed line endings, a long line",
     "a\r\n" + QByteArray(5000, 'x') + "\n" + QByteArray(3000, 'y') + "\r\nb\r\n"},
    // Pages that declare a legacy encoding; "Nihongo", "Privet".
    {"shift_jis, crlf", QByteArray("<meta charset=\"shift_jis\">\r\n<P>\x93\xFA\x96\x7B\x8C\xEA</P>\r\n")},
    {"iso-2022-jp", QByteArray("<meta charset=iso-2022-jp>\n<P>\x1B$BF|K\\8l\x1B(B</P>\n")},
    {"gb18030, four bytes", QByteArray("<meta charset=gb18030>\n<P>\xD6\xD0\x95\x32\x82\x36</P>\n")},
    {"koi8-r", QByteArray("<meta charset=koi8-r>\r\n<P>\xF0\xD2\xC9\xD7\xC5\xD4</P>\r\n")},
    {"windows-1251", QByteArray("<meta charset=windows-1251>\n<P>\xCF\xF0\xE8\xE2\xE5\xF2</P>\n")},
    {"utf-8 declared, stray and cut-off bytes", QByteArray("<meta charset=utf-8>\n<P>a\xFF" "b</P>\n\xE4\xB8")},
    {"shift_jis, a broken pair", QByteArray("<meta charset=shift_jis>\n<P>\x82 \x93\xFA</P>\n")},
};

// Kept apart from RoundTrip so that tests without a parameter can use the same helpers.
class DocumentWindow : public MainWindowTest {
protected:
    void open(const QString& file)
    {
        answerFileDialog(file);
        action("Open")->trigger();
        ASSERT_EQ(find<QLineEdit>("filetext")->text(), file);
    }
    // Sends the text through a page change before it is saved, so that anything lost in leaving or
    // reloading a page shows in the file. It expects page 1 to be the current one.
    void switchAwayAndBack()
    {
        auto* scroll = find<QScrollBar>("HScroll1");
        scroll->setValue(2);
        scroll->setValue(1);
    }
};

class RoundTrip : public DocumentWindow, public ::testing::WithParamInterface<Document> {};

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
    // Decoded from the bytes themselves and not taken from the editor, so both sides of the
    // comparison come from decodeDocument.
    const DecodedDocument before = decodeDocument(d.bytes);
    open(file);
    editor()->setSelStart(editor()->length());
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), "x");
    switchAwayAndBack();
    action("save")->trigger();
    const DecodedDocument after = decodeDocument(readBytes(file));
    // Decoded text has "\n" for a line break whatever the file uses, so one expectation serves all
    // samples: "a\nb" becomes "a\nb\nx".
    EXPECT_EQ(after.text, before.text + "\nx");
    // An empty file has no bytes that would fix an encoding or a line ending, so there is nothing
    // to keep.
    if (!d.bytes.isEmpty()) {
        EXPECT_EQ(after.format.encoding, before.format.encoding);
        EXPECT_EQ(after.format.lineEnding, before.format.lineEnding);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, RoundTrip, ::testing::ValuesIn(kDocuments));

// Lines typed into get the ending most lines use; the rest keep theirs, over
// page switches and from one save to the next.
TEST_F(DocumentWindow, MixedLineEndingsKeepTheLinesNotTypedInto)
{
    const QString file = path("doc.html");
    writeFile("doc.html", "<P>one</P>\r\n<P>two</P>\n<P>three</P>\r\n<P>four</P>\r");
    open(file);
    // Positions count the editor's text, where a line break is one character: 10 + 1 + 3 = 14 puts
    // the caret before "two", though that is byte 15 of the file.
    editor()->setSelStart(int(QStringLiteral("<P>one</P>\n<P>").size()));
    QTest::keyClicks(editor(), "2");
    switchAwayAndBack();
    action("save")->trigger();
    // Two of the four lines end in CRLF, so the second line, typed into, goes from LF to CRLF. The
    // last one was not touched and keeps its CR.
    EXPECT_EQ(readBytes(file), "<P>one</P>\r\n<P>2two</P>\r\n<P>three</P>\r\n<P>four</P>\r");

    // The line saved with CR is typed into now, and one more line is typed at the end.
    editor()->setSelStart(int(QStringLiteral("<P>one</P>\n<P>2two</P>\n<P>three</P>\n").size()));
    QTest::keyClicks(editor(), "4");
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor(), "<P>five</P>");
    action("save")->trigger();
    // The "4" turns the CR of its line into CRLF. The line typed at the end has no break after it,
    // and none is added.
    EXPECT_EQ(readBytes(file),
              "<P>one</P>\r\n<P>2two</P>\r\n<P>three</P>\r\n4<P>four</P>\r\n<P>five</P>");
}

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
        // The text is plain ASCII, so characters and bytes agree in number.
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

namespace {

// A character a page's encoding cannot hold where no reference would stand
// for it: Save asks first, No keeps the file and the caret goes there, Yes
// saves in UTF-8 with the declaration changed on the page.
TEST_F(DocumentWindow, ACharacterInAScriptAsksBeforeTheEncodingChanges)
{
    const QByteArray bytes("<head><meta charset=iso-8859-1></head><script>caf\xE9</script>\n");
    const QString file = path("page.html");
    writeFile("page.html", bytes);
    open(file);
    const int at = int(QStringLiteral("<head><meta charset=iso-8859-1></head><script>caf\u00E9").size());
    editor()->setSelStart(at);
    editor()->setSelText(QStringLiteral("\u03A9"));

    QString question;
    answerMessageBox(QMessageBox::No, &question);
    action("save")->trigger();
    // The page declares iso-8859-1 but the question names windows-1252, since web standards read
    // the first label as the second.
    EXPECT_EQ(question, "Save: This page's encoding (windows-1252) cannot hold some characters in a "
                        "script, a style or a comment. Save it in UTF-8 and change its charset "
                        "declaration?");
    EXPECT_EQ(readBytes(file), bytes);
    // The caret stands just before the omega, the character that could not be saved.
    EXPECT_EQ(editor()->selStart(), at);

    answerMessageBox(QMessageBox::Yes);
    action("save")->trigger();
    // The whole page is encoded anew, not just the new character: the \xE9 that was there becomes
    // \xC3\xA9.
    EXPECT_EQ(readBytes(file),
              QByteArray("<head><meta charset=utf-8></head><script>caf\xC3\xA9\xCE\xA9</script>\n"));
    EXPECT_EQ(editor()->text(),
              QStringLiteral("<head><meta charset=utf-8></head><script>caf\u00E9\u03A9</script>\n"));
}

}  // namespace
