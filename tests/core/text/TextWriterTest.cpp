/*
 * Text goes through a TextWriter into a device in memory, and the bytes that arrive are compared
 * with the UTF-8 expected for the chosen line ending. A table covers line endings, character
 * widths and surrogates; separate tests cover a text of megabytes, a prefix and a device that runs
 * full. In each case the pieces are written in order to one writer, and finish() comes last, as
 * its result tells whether the writing succeeded.
 */
#include "core/text/TextWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// One writer takes all the pieces, so what it must remember between two write() calls is tested
// too. A failed finish() is recorded but does not stop the comparison.
QByteArray written(const std::vector<QString>& pieces, LineEnding ending)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    TextWriter writer(device, ending);
    for (const QString& p : pieces)
        writer.write(p);
    EXPECT_TRUE(writer.finish());
    return bytes;
}

// Raw code units allow half a surrogate pair in a string: 0xD83D ending one piece and 0xDE00
// opening the next must come out as the four bytes F0 9F 98 80.
QString u16(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar*>(units.begin()), qsizetype(units.size()));
}

struct WriterCase {
    const char* name;
    std::vector<QString> pieces;
    LineEnding ending;
    QByteArray expected;
};

std::ostream& operator<<(std::ostream& os, const WriterCase& c) { return os << c.name; }

class TextWriterCases : public ::testing::TestWithParam<WriterCase> {};

TEST_P(TextWriterCases, WritesUtf8WithTheLineEnding)
{
    const WriterCase& c = GetParam();
    EXPECT_EQ(written(c.pieces, c.ending), c.expected);
}

const QString kMixed = QString::fromUtf8("<p>caf\xc3\xa9 \xe2\x82\xac\xc2\xa0 \xf0\x9f\x98\x80</p>\n");

INSTANTIATE_TEST_SUITE_P(Cases, TextWriterCases, ::testing::ValuesIn(std::vector<WriterCase>{
    {"LF kept", {"a\nb\n"}, LineEnding::LF, "a\nb\n"},
    {"CRLF", {"a\nb\n"}, LineEnding::CRLF, "a\r\nb\r\n"},
    {"CR", {"a\nb"}, LineEnding::CR, "a\rb"},
    {"paragraph separator is a line break", {u16({u'a', 0x2029, u'b'})}, LineEnding::CRLF, "a\r\nb"},
    {"line break inside a run of ASCII", {"0123456\n89abcdef\nghijklmnop"}, LineEnding::CRLF,
     "0123456\r\n89abcdef\r\nghijklmnop"},
    {"two- three- and four-byte characters", {kMixed}, LineEnding::LF, kMixed.toUtf8()},
    {"pair split between pieces", {u16({u'x', 0xD83D}), u16({0xDE00, u'y'})}, LineEnding::LF,
     "x\xf0\x9f\x98\x80y"},
    // As the toolkit's own conversion writes them.
    {"lone surrogates", {u16({u'a', 0xD800, u'b', 0xDC00}), u16({0xD800})}, LineEnding::LF,
     "a?b??"},
    {"nothing", {}, LineEnding::CRLF, ""},
}));

TEST(TextWriter, LargeTextInPiecesOfEverySizeComesOutWhole)
{
    QString text;
    for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
        text += QStringLiteral("<p>line %1 \u00e9\u20ac \U0001F600</p>\n").arg(i);
    // Many one-character pieces and longer ones, some ending inside a pair.
    std::vector<QString> pieces;
    const qsizetype sizes[] = {1, 1, 1, 1, 1, 999};
    // The body and the step use the same entry of sizes, since i moves on only after the step has
    // read it; otherwise pieces would overlap or leave gaps. mid() cuts the last piece short at
    // the end.
    for (qsizetype at = 0, i = 0; at < text.size(); at += sizes[i++ % 6])
        pieces.push_back(text.mid(at, sizes[i % 6]));
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // EXPECT_TRUE keeps a mismatch from printing megabytes of text.
    EXPECT_TRUE(written(pieces, LineEnding::CRLF) == crlf.toUtf8());
}

TEST(TextWriter, PrefixComesFirst)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    const QString text = QStringLiteral("a\nb");
    TextWriter writer(device, LineEnding::CRLF, "\xEF\xBB\xBF");
    writer.write(text);
    ASSERT_TRUE(writer.finish());
    // The literal is split because a hex escape takes in all hex digits after it: unsplit, the "a"
    // would become part of \xBF.
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF" "a\r\nb"));
}

// Takes `room` bytes, then fails every write, as a full disk does.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    qint64 taken = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        // A write that does not fit is refused whole, so taken never passes room_.
        if (taken + size > room_)
            return -1;
        taken += size;
        return size;
    }

private:
    qint64 room_;
};

TEST(TextWriter, FailedWriteIsReportedForShortAndLargeTexts)
{
    for (const qsizetype size : {qsizetype(10), qsizetype(4 * 1024 * 1024)}) {
        // Room for half the text: 5 bytes of 10, or 2 MiB of 4 MiB.
        FullDevice device(size / 2);
        const QString text(size, QLatin1Char('a'));
        TextWriter writer(device, LineEnding::LF);
        writer.write(text);
        EXPECT_FALSE(writer.finish()) << size;
        EXPECT_LE(device.taken, size / 2);
    }
}

}  // namespace
