/*
 * Checks that documents decode from bytes to page text and encode back without loss, for UTF-8,
 * UTF-16 and Windows-1252 and for the different line endings. Most tests run over a table of named
 * cases: decodeDocument yields a text, whose breaks are all LF, and a DocumentFormat;
 * encodeDocument or writeDocument turns the two back into bytes, which are compared with the
 * expected ones. The format is passed by reference and can be updated by a save, so tests hand
 * over a copy and then check what became of it. The later tests work on real files and cover
 * failed writes, permissions and symbolic links.
 */
#include "core/pages/DocumentCodec.h"
#include "core/text/TextBuffer.h"
#include "support/BlockPieces.h"
#include "support/BrowserReading.h"
#include "support/CaseName.h"
#include "support/QtPrinters.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cctype>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

static std::string nameOf(TextEncoding e)
{
    return encodingKey(e).toStdString();
}

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// added later. The "?" is reached only by a value outside the ones listed.
static const char* nameOf(LineEnding e)
{
    switch (e) {
    case LineEnding::LF: return "LF";
    case LineEnding::CRLF: return "CRLF";
    case LineEnding::CR: return "CR";
    case LineEnding::Paragraph: return "Paragraph";
    }
    return "?";
}

// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of the printed type,
// which is why these overloads stand before the unnamed namespace and not inside it.
static void PrintTo(TextEncoding e, std::ostream* os) { *os << nameOf(e); }
static void PrintTo(LineEnding e, std::ostream* os) { *os << nameOf(e); }
static void PrintTo(const DocumentFormat& f, std::ostream* os)
{
    *os << '{' << nameOf(f.encoding) << ", " << nameOf(f.lineEnding);
    if (f.rawBytes)
        *os << ", raw bytes";
    // Tested before it is dereferenced: mixed is unset for a document whose lines all end alike.
    if (f.mixed)
        *os << ", " << f.mixed->breaks.size() << " breaks kept";
    *os << '}';
}

namespace {

// Byte strings may hold zero bytes, so their length comes from the literal.
template <size_t N>
QByteArray bytes(const char (&s)[N])
{
    // N counts the terminating zero that the compiler adds: "a\0b\n" has N = 5 and gives 4 bytes.
    // Literals passed here are split where a hex escape is followed by a hex digit, as in "\xBF"
    // "caf", because the escape would otherwise take in the c, a and f too.
    return QByteArray(s, qsizetype(N - 1));
}

// Texts with lone surrogates cannot be written as char16_t literals.
QString units(std::initializer_list<char16_t> list)
{
    // The QString constructor copies the units, so the result outlives the initializer list. It
    // does not check surrogate pairing, so a lone 0xD800 stays as it is.
    return QString(reinterpret_cast<const QChar*>(list.begin()), qsizetype(list.size()));
}

// Not QString::fromUtf16, which would drop a leading U+FEFF.
QString text(const char16_t* s) { return QStringView(s).toString(); }

// Windows-1252 for 0x80-0x9F as published, with the five undefined bytes kept
// as the control characters of the same value.
constexpr char16_t kCodePageHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80 to 0x9F go through the table: 0x80 is index 0 and gives U+20AC. Any other byte is the
// character of the same value, such as 0xE9 for U+00E9.
char16_t codePageChar(uchar b) { return (b >= 0x80 && b < 0xA0) ? kCodePageHigh[b - 0x80] : char16_t(b); }

// Builds the expected Windows-1252 text without using the codec under test. It gives one character
// for each byte and leaves CR and LF alone, so a caller with line breaks in its data has to
// convert them itself.
QString asCodePage(const QByteArray& data)
{
    QString s;
    for (char c : data)
        s.append(QChar(codePageChar(uchar(c))));
    return s;
}

// Every byte value once; the only line break is the CRLF at the end.
QByteArray everyByte()
{
    QByteArray data;
    for (int b = 0; b < 256; ++b) {
        // A loose LF or CR inside the run would make the line endings mixed. The 254 bytes
        // appended here and the CRLF added at the end make up the 256 values.
        if (b != '\n' && b != '\r')
            data.append(char(b));
    }
    return data + "\r\n";
}

// Takes the format by value, so the flag can be set on a braced temporary that names just encoding
// and line ending.
DocumentFormat withRawBytes(DocumentFormat format)
{
    format.rawBytes = true;
    return format;
}

// One document in its two forms. The format is both what decoding must detect and what must still
// stand after encoding; the text has LF for each break, whatever the bytes use.
struct CorpusCase {
    const char* name;
    QByteArray bytes;
    DocumentFormat format;
    QString text;
};

// On a failure GoogleTest prints the parameter with this operator, so the report shows the case
// name and not a dump of the struct.
std::ostream& operator<<(std::ostream& os, const CorpusCase& c) { return os << c.name; }

// Each document here uses a single kind of break, or none, in which case LF is expected; documents
// with several kinds are in the MixedCase table. After a UTF-8 BOM the stray byte 0xE9 is expected
// as the two characters U+F7E9 U+FDEF with rawBytes set, and encoding has to turn them back into
// that one byte.
std::vector<CorpusCase> corpus()
{
    using E = TextEncoding;
    using L = LineEnding;
    // Used twice below: whole as the file's bytes, and without its last two bytes as the text,
    // because asCodePage would keep the CRLF as two characters where the decoded text has one LF.
    const QByteArray all = everyByte();
    return {
        {"Utf8", bytes("<p>caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80</p>\n<p>x</p>\n"), {E::Utf8, L::LF},
         text(u"<p>caf\u00E9 \u20AC \U0001F600</p>\n<p>x</p>\n")},
        {"Utf8Bom", bytes("\xEF\xBB\xBF<p>\xC3\xA9</p>\r\n<p>x</p>\r\n"), {E::Utf8Bom, L::CRLF},
         text(u"<p>\u00E9</p>\n<p>x</p>\n")},
        {"Utf8BomTwice", bytes("\xEF\xBB\xBF\xEF\xBB\xBFx"), {E::Utf8Bom, L::LF}, text(u"\uFEFFx")},
        {"Utf8BomOnly", bytes("\xEF\xBB\xBF"), {E::Utf8Bom, L::LF}, QString()},
        // The BOM settles it: the byte that is no UTF-8 comes in as a mark.
        {"Utf8BomThenNotUtf8", bytes("\xEF\xBB\xBF" "caf\xE9"), withRawBytes({E::Utf8Bom, L::LF}),
         text(u"caf\uF7E9\uFDEF")},
        // <p>, e acute, euro sign, U+1F600 as a surrogate pair, LF.
        {"Utf16LE", bytes("\xFF\xFE" "<\0p\0>\0" "\xE9\0" "\xAC\x20" "\x3D\xD8\x00\xDE" "\n\0"),
         {E::Utf16LE, L::LF}, text(u"<p>\u00E9\u20AC\U0001F600\n")},
        {"Utf16BE", bytes("\xFE\xFF" "\0a\0\r\0\n" "\x20\xAC" "\0\r\0\n"), {E::Utf16BE, L::CRLF},
         text(u"a\n\u20AC\n")},
        {"Utf16LELoneSurrogates", bytes("\xFF\xFE" "\x00\xD8" "a\0" "\x00\xDC" "\r\0"), {E::Utf16LE, L::CR},
         units({0xD800, u'a', 0xDC00, u'\n'})},
        {"Utf16BELoneSurrogate", bytes("\xFE\xFF" "\xDF\xFF" "\0\n"), {E::Utf16BE, L::LF}, units({0xDFFF, u'\n'})},
        {"Utf16BEBomOnly", bytes("\xFE\xFF"), {E::Utf16BE, L::LF}, QString()},
        {"Windows1252", bytes("caf\xE9 \x80\r\n"), {E::Windows1252, L::CRLF}, text(u"caf\u00E9 \u20AC\n")},
        {"Windows1252EveryByte", all, {E::Windows1252, L::CRLF}, asCodePage(all.chopped(2)) + u'\n'},
        {"Crlf", bytes("a\r\nb\r\n"), {E::Utf8, L::CRLF}, text(u"a\nb\n")},
        {"Lf", bytes("a\nb\n"), {E::Utf8, L::LF}, text(u"a\nb\n")},
        {"Cr", bytes("a\rb\r"), {E::Utf8, L::CR}, text(u"a\nb\n")},
        {"NoFinalLineBreak", bytes("a\r\nb"), {E::Utf8, L::CRLF}, text(u"a\nb")},
        {"NoLineBreak", bytes("<html>"), {E::Utf8, L::LF}, text(u"<html>")},
        {"OnlyLineBreaks", bytes("\r\r\r"), {E::Utf8, L::CR}, text(u"\n\n\n")},
        {"ZeroBytes", bytes("a\0b\n"), {E::Utf8, L::LF}, units({u'a', 0, u'b', u'\n'})},
        {"Empty", QByteArray(), {E::Utf8, L::LF}, QString()},
    };
}

class DocumentRoundTrip : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(DocumentRoundTrip, DecodesAndEncodesBackTheSameBytes)
{
    const CorpusCase& c = GetParam();
    const DecodedDocument doc = decodeDocument(c.bytes);
    EXPECT_EQ(doc.format, c.format);
    EXPECT_EQ(doc.text, c.text);

    // encodeDocument may change the format it is given, so it gets a copy. For an unedited
    // document the copy must come out equal to the expected format.
    DocumentFormat format = doc.format;
    EXPECT_EQ(encodeDocument(doc.text, format), c.bytes);
    EXPECT_EQ(format, c.format);
}

INSTANTIATE_TEST_SUITE_P(DocumentCorpus, DocumentRoundTrip, ::testing::ValuesIn(corpus()), caseName<CorpusCase>);

// TempDirTest is already a fixture, so only the parameter interface is added; TestWithParam would
// bring in a second ::testing::Test base.
class DocumentFileRoundTrip : public TempDirTest, public ::testing::WithParamInterface<CorpusCase> {};

TEST_P(DocumentFileRoundTrip, ReadsAndWritesBackTheSameBytes)
{
    const CorpusCase& c = GetParam();
    const QString page = path("page.html");
    {
        // The inner scope closes the file, which flushes it, before readDocument opens the same
        // path.
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.bytes), c.bytes.size());
    }

    DecodedDocument doc;
    ASSERT_TRUE(readDocument(page, doc));
    EXPECT_EQ(doc.format, c.format);
    EXPECT_EQ(doc.text, c.text);

    // The first write creates a new file and the second replaces the one that was read. Both use
    // doc.format itself, so a change made by the first would carry into the second and show in the
    // last check.
    ASSERT_TRUE(writeDocument(path("copy.html"), doc.text, doc.format));
    EXPECT_EQ(readBytes(path("copy.html")), c.bytes);
    ASSERT_TRUE(writeDocument(page, doc.text, doc.format));
    EXPECT_EQ(readBytes(page), c.bytes);
    EXPECT_EQ(doc.format, c.format);
}

INSTANTIATE_TEST_SUITE_P(DocumentCorpus, DocumentFileRoundTrip, ::testing::ValuesIn(corpus()), caseName<CorpusCase>);

// The appended text is in page form, with LF for a break, while expected holds it in the file's
// own encoding and line ending.
struct EditCase {
    const char* name;
    QByteArray original;
    QString appended;
    QByteArray expected;
};

std::ostream& operator<<(std::ostream& os, const EditCase& c) { return os << c.name; }

class DocumentEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(DocumentEdit, AppendedLineKeepsEncodingAndLineEnding)
{
    const EditCase& c = GetParam();
    const DecodedDocument doc = decodeDocument(c.original);
    DocumentFormat format = doc.format;
    EXPECT_EQ(encodeDocument(doc.text + c.appended, format), c.expected);
    EXPECT_EQ(format, doc.format);

    // Written from a page, UTF-8 a piece at a time, the file is the same.
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    const TextBuffer page(doc.text + c.appended);
    // Starts again from the decoded format, so this save does not depend on what encodeDocument
    // did to the other copy.
    DocumentFormat pageFormat = doc.format;
    ASSERT_TRUE(writeDocument(path, page, pageFormat));
    EXPECT_EQ(pageFormat, doc.format);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.expected);
}

// GoogleTest allows only letters, digits and underscores in parameter names and needs them unique
// within a suite. These names hold spaces and punctuation and so go through caseName; keep them
// clearly distinct when adding a case.
INSTANTIATE_TEST_SUITE_P(DocumentCases, DocumentEdit, ::testing::ValuesIn(std::vector<EditCase>{
    {"windows-1252 CRLF", bytes("caf\xE9\r\n"), text(u"na\u00EFve\n"), bytes("caf\xE9\r\nna\xEFve\r\n")},
    {"UTF-8 BOM CRLF", bytes("\xEF\xBB\xBF" "a\r\n"), text(u"\u00E9\n"), bytes("\xEF\xBB\xBF" "a\r\n\xC3\xA9\r\n")},
    {"UTF-16 LE LF", bytes("\xFF\xFE" "a\0\n\0"), text(u"\u20AC\n"), bytes("\xFF\xFE" "a\0\n\0\xAC\x20\n\0")},
    {"UTF-16 BE CR", bytes("\xFE\xFF" "\0a\0\r"), text(u"b\n"), bytes("\xFE\xFF" "\0a\0\r\0b\0\r")},
    {"UTF-8 CR, no final break", bytes("a\rb"), text(u"\nc"), bytes("a\rb\rc")},
}), caseName<EditCase>);

// A null edited string is told apart from an empty one with isNull, so a case that leaves the text
// alone passes {} and is not taken for a page with everything deleted.
struct MixedCase {
    const char* name;
    QByteArray original;
    QString edited;  // null: saved unchanged
    QByteArray saved;
};

std::ostream& operator<<(std::ostream& os, const MixedCase& c) { return os << c.name; }

class DocumentMixedEndings : public TempDirTest, public ::testing::WithParamInterface<MixedCase> {};

// Lines still there unchanged keep their endings, the others get the one most
// lines use; afterwards the format is the one the saved file reads as, so the
// next save starts from what this one wrote.
TEST_P(DocumentMixedEndings, UnchangedLinesKeepTheirEndings)
{
    const MixedCase& c = GetParam();
    const DecodedDocument doc = decodeDocument(c.original);
    // Stops a case whose original has just one kind of break, since it would pass without testing
    // how separate endings are kept.
    ASSERT_TRUE(doc.format.mixed);
    const QString text = c.edited.isNull() ? doc.text : c.edited;
    // The expected format is taken from the expected bytes, so the comparison covers the recorded
    // breaks as well as the encoding and the main line ending.
    const DocumentFormat reread = decodeDocument(c.saved).format;

    DocumentFormat format = doc.format;
    EXPECT_EQ(encodeDocument(text, format), c.saved);
    EXPECT_EQ(format, reread);

    const QString file = path("page.html");
    // The same text is saved from two kinds of page, so that the result is shown not to depend on
    // how the page hands out its text.
    for (const bool blocks : {false, true}) {
        SCOPED_TRACE(blocks ? "a page in blocks" : "a page in one piece");
        // The write in the previous round updated the format to describe the saved file; without
        // this reset the second round would start from different endings than the original's.
        format = doc.format;
        const TextBuffer plain(text);
        const BlockPieces pieces(text);
        // The two pages have different types, so one is cast to their common base to give the
        // conditional operator a single type. Both are passed by reference and neither is copied.
        ASSERT_TRUE(writeDocument(file, blocks ? static_cast<const EditSurface&>(pieces) : plain,
                                  format));
        EXPECT_EQ(readBytes(file), c.saved);
        EXPECT_EQ(format, reread);
    }
}

// In "two lines joined" the original has one CRLF and two LF, so the new line "ab" gets LF
// although "a" ended in CRLF. In "every line replaced" CRLF leads two to one and all three new
// lines get it. In "all three, the last line edited" each kind occurs once and the tie goes to
// CRLF. In "a line moved" b keeps its LF in its new place. With paragraph separators alone there
// is no other break to count, and the typed line gets LF.
INSTANTIATE_TEST_SUITE_P(DocumentMixed, DocumentMixedEndings, ::testing::ValuesIn(std::vector<MixedCase>{
    {"CRLF and a LF line, unchanged", bytes("a\r\nb\nc\r\n"), {}, bytes("a\r\nb\nc\r\n")},
    {"CRLF and a LF line, that line edited", bytes("a\r\nb\nc\r\n"), text(u"a\nB\nc\n"),
     bytes("a\r\nB\r\nc\r\n")},
    {"CRLF and a LF line, another line edited", bytes("a\r\nb\nc\r\n"), text(u"A\nb\nc\n"),
     bytes("A\r\nb\nc\r\n")},
    {"LF and a CR line, a line typed before it", bytes("a\nb\rc\n"), text(u"a\nnew\nb\nc\n"),
     bytes("a\nnew\nb\rc\n")},
    {"CR and a CRLF line, unchanged, no final break", bytes("a\rb\r\nc\rd"), {},
     bytes("a\rb\r\nc\rd")},
    {"CR and a CRLF line, a line removed", bytes("a\rb\r\nc\rd\r"), text(u"a\nb\nd\n"),
     bytes("a\rb\r\nd\r")},
    {"all three, unchanged", bytes("a\r\nb\nc\rd\r\n\n\r"), {}, bytes("a\r\nb\nc\rd\r\n\n\r")},
    {"all three, the last line edited", bytes("a\r\nb\nc\r"), text(u"a\nb\nc!\n"),
     bytes("a\r\nb\nc!\r\n")},
    {"only line breaks, unchanged", bytes("\r\n\n\r\r\n"), {}, bytes("\r\n\n\r\r\n")},
    {"two lines joined", bytes("a\r\nb\nc\n"), text(u"ab\nc\n"), bytes("ab\nc\n")},
    {"every line replaced", bytes("a\nb\r\nc\r\n"), text(u"x\ny\nz\n"), bytes("x\r\ny\r\nz\r\n")},
    {"a line moved", bytes("a\r\nb\nc\r\nd\r\n"), text(u"a\nc\nb\nd\n"),
     bytes("a\r\nc\r\nb\nd\r\n")},
    {"lines typed in two places",
     bytes("<html>\r\n<head>\n<title>t</title>\r\n</head>\r\n<body>\n<p>a</p>\r\n</body>\n</html>\r\n"),
     text(u"<html>\n<head>\n<meta>\n<title>t</title>\n</head>\n<body>\n<hr>\n<p>a</p>\n</body>\n</html>\n"),
     bytes("<html>\r\n<head>\n<meta>\r\n<title>t</title>\r\n</head>\r\n<body>\n<hr>\r\n<p>a</p>\r\n"
           "</body>\n</html>\r\n")},
    {"edited until one ending is left", bytes("a\r\nb\nc\r\n"), text(u"a\nc\n"), bytes("a\r\nc\r\n")},
    // A paragraph separator is a line break on the page: it is kept as a
    // line's ending, and never chosen for a new line.
    {"paragraph separators among LF lines, unchanged", bytes("a\nb\xE2\x80\xA9" "c\n"), {},
     bytes("a\nb\xE2\x80\xA9" "c\n")},
    {"paragraph separators alone, a line typed", bytes("a\xE2\x80\xA9" "b\xE2\x80\xA9" "c"),
     text(u"a\nb\nnew\nc"), bytes("a\xE2\x80\xA9" "b\xE2\x80\xA9" "new\nc")},
    {"paragraph separator in UTF-16, unchanged", bytes("\xFF\xFE" "a\0\x29\x20" "b\0\r\0\n\0"), {},
     bytes("\xFF\xFE" "a\0\x29\x20" "b\0\r\0\n\0")},
    {"windows-1252, unchanged", bytes("\xE9\r\n\xE9\n\xE9\r\n"), {}, bytes("\xE9\r\n\xE9\n\xE9\r\n")},
    {"UTF-16, a line edited", bytes("\xFF\xFE" "a\0\r\0\n\0" "b\0\n\0" "c\0\r\0\n\0"),
     text(u"a\nb\nC\n"), bytes("\xFF\xFE" "a\0\r\0\n\0" "b\0\n\0" "C\0\r\0\n\0")},
}), caseName<MixedCase>);

TEST(MixedEndingsSave, ASecondSaveStartsFromWhatTheFirstWrote)
{
    {
        SCOPED_TRACE("the only other ending saved away");
        // Three lines end in CRLF and only b ends in LF, so deleting b removes the one exception.
        DocumentFormat format = decodeDocument(bytes("a\r\nb\nc\r\nd\r\n")).format;
        EXPECT_EQ(encodeDocument(text(u"a\nc\nd\n"), format), bytes("a\r\nc\r\nd\r\n"));
        // The expected value has no mixed part: the save must drop the record of breaks, not just
        // keep CRLF as the main ending.
        EXPECT_EQ(format, (DocumentFormat{TextEncoding::Utf8, LineEnding::CRLF}));
        // The line typed again is a new line now.
        EXPECT_EQ(encodeDocument(text(u"a\nb\nc\nd\n"), format), bytes("a\r\nb\r\nc\r\nd\r\n"));
    }
    {
        SCOPED_TRACE("the most used ending changed");
        // Two CRLF and two LF are a tie, which goes to CRLF. Deleting line a leaves one CRLF and
        // two LF, so the save has to move the main ending to LF.
        DocumentFormat format = decodeDocument(bytes("a\r\nb\r\nc\nd\n")).format;
        ASSERT_EQ(format.lineEnding, LineEnding::CRLF);
        EXPECT_EQ(encodeDocument(text(u"b\nc\nd\n"), format), bytes("b\r\nc\nd\n"));
        EXPECT_EQ(format.lineEnding, LineEnding::LF);
        // The new line e takes the LF chosen by the save before, while b still keeps its CRLF.
        // With a format left as first decoded, e would get CRLF.
        EXPECT_EQ(encodeDocument(text(u"b\nc\nd\ne\n"), format), bytes("b\r\nc\nd\ne\n"));
    }
}

// Documents whose lines all end alike keep nothing beside their text.
TEST(MixedEndingsSave, OneEndingThroughoutKeepsNoLines)
{
    // Includes the cases with a single break and with none at all; bytes("") has N = 1 and so
    // length 0.
    for (const QByteArray& data : {bytes("a\r\nb\r\n"), bytes("a\nb"), bytes("a\r\r"), bytes("")}) {
        SCOPED_TRACE(data.toStdString());
        EXPECT_FALSE(decodeDocument(data).format.mixed);
    }
}

// An empty typedBytes marks a character that must make the save fail, so a case cannot expect a
// successful save that writes nothing for the typed text.
struct TypedCase {
    const char* name;
    QString typed;
    QByteArray typedBytes;  // as the typed text appears in the saved file; empty: not saved
};

std::ostream& operator<<(std::ostream& os, const TypedCase& c) { return os << c.name; }

class DocumentWindows1252Save : public ::testing::TestWithParam<TypedCase> {};

// The file stays in Windows-1252: a character outside it goes in as a
// reference, which a browser reads as the character; one no reference can
// stand for is not saved.
TEST_P(DocumentWindows1252Save, TypedCharacterIsKept)
{
    const TypedCase& c = GetParam();
    // 0xE9 would start a three-byte sequence in UTF-8 and CR cannot continue it, so the document
    // is read as Windows-1252. That byte stays in the saved file and has the same effect when it
    // is read again.
    const DecodedDocument doc = decodeDocument(bytes("caf\xE9\r\n"));
    ASSERT_EQ(doc.format, (DocumentFormat{TextEncoding::Windows1252, LineEnding::CRLF}));
    const QString edited = doc.text + c.typed + u'\n';

    DocumentFormat format = doc.format;
    // Receives the index in the text of the first character that cannot be saved; -1 means there
    // is none.
    qsizetype unheldAt = -1;
    const QByteArray saved = encodeDocument(edited, format, &unheldAt);
    EXPECT_EQ(format, doc.format);
    if (c.typedBytes.isEmpty()) {
        EXPECT_TRUE(saved.isEmpty());
        // The decoded text is four letters and an LF, so the typed character stands at index 5,
        // which is the size of the text before the edit. The index counts page characters, not
        // file bytes.
        EXPECT_EQ(unheldAt, doc.text.size());
        return;
    }
    EXPECT_EQ(unheldAt, -1);
    EXPECT_EQ(saved, bytes("caf\xE9\r\n") + c.typedBytes + "\r\n");
    const DecodedDocument reread = decodeDocument(saved);
    // The reread text still holds a reference such as "&#x3A9;" as plain characters. Resolving it
    // must give back the page as it was typed, which shows that nothing was lost in the detour.
    EXPECT_EQ(resolveReferences(reread.text), edited);
    EXPECT_EQ(reread.format, format);
}

// References are written in upper-case hexadecimal without leading zeros. U+1F600 is two units in
// the text but one reference, because a reference to each surrogate half would not give the
// character back.
INSTANTIATE_TEST_SUITE_P(DocumentCases, DocumentWindows1252Save, ::testing::ValuesIn(std::vector<TypedCase>{
    {"euro sign has a byte", text(u"\u20AC"), bytes("\x80")},
    {"undefined byte value has a byte", units({0x0081}), bytes("\x81")},
    {"Y diaeresis has a byte", text(u"\u0178"), bytes("\x9F")},
    {"greek letter", text(u"\u03A9"), bytes("&#x3A9;")},
    {"outside the basic plane", text(u"\U0001F600"), bytes("&#x1F600;")},
    {"replacement character", text(u"\uFFFD"), bytes("&#xFFFD;")},
    // A browser reads "&#x80;" as the euro sign.
    {"control the code page replaces", units({0x0080}), QByteArray()},
    {"lone surrogate", units({0xD800}), QByteArray()},
}), caseName<TypedCase>);

// Runs the mapping backwards: the character for each byte value has to be saved as that same byte
// and not as a reference.
TEST(DocumentWindows1252, EachOfTheMappedCharactersIsOneByte)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // The line ending has to be LF here, since with CRLF the character for byte 0x0A would be
        // saved as two bytes.
        DocumentFormat format{TextEncoding::Windows1252, LineEnding::LF};
        EXPECT_EQ(encodeDocument(QString(QChar(codePageChar(uchar(b)))), format), QByteArray(1, char(b)));
        EXPECT_EQ(format.encoding, TextEncoding::Windows1252);
    }
}

// Here the loop value is the character, not the byte. Of the 32 controls from U+0080 to U+009F,
// five share their value with a byte the code page leaves undefined; for the other 27 that byte
// means something else.
TEST(DocumentWindows1252, ControlsTheCodePageReplacesAreNotInIt)
{
    for (char16_t c = 0x80; c < 0xA0; ++c) {
        SCOPED_TRACE(int(c));
        const bool undefinedByte = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        DocumentFormat format{TextEncoding::Windows1252, LineEnding::LF};
        qsizetype unheldAt = -1;
        // U+0081 gives the byte 0x81 and leaves unheldAt at -1. U+0080 gives an empty result and
        // index 0, because byte 0x80 would be read back as the euro sign.
        const QByteArray saved = encodeDocument(QString(QChar(c)), format, &unheldAt);
        EXPECT_EQ(saved, undefinedByte ? QByteArray(1, char(c)) : QByteArray());
        EXPECT_EQ(unheldAt, undefinedByte ? -1 : 0);
    }
}

struct LineEndingCase {
    const char* name;
    QByteArray bytes;
    LineEnding ending;
    QString text;
};

std::ostream& operator<<(std::ostream& os, const LineEndingCase& c) { return os << c.name; }

class DocumentLineEndings : public ::testing::TestWithParam<LineEndingCase> {};

// The most frequent break becomes the document's line ending. On a tie CRLF goes before LF and LF
// before CR, wherever they stand in the file.
TEST_P(DocumentLineEndings, MajorityWinsAndEveryBreakBecomesLf)
{
    const LineEndingCase& c = GetParam();
    const DecodedDocument doc = decodeDocument(c.bytes);
    EXPECT_EQ(doc.format.lineEnding, c.ending);
    EXPECT_EQ(doc.text, c.text);
}

// A CR directly before an LF is counted with it as one break, so "a\r\r\nb\r\n" has one CR and two
// CRLF. The other order does not pair up: "a\n\rb\r" has one LF and two CR. In the last case two
// paragraph separators lose to one CRLF, as they turn into LF in the text but do not compete for
// the majority.
INSTANTIATE_TEST_SUITE_P(DocumentMixed, DocumentLineEndings, ::testing::ValuesIn(std::vector<LineEndingCase>{
    {"CRLF over LF", bytes("a\r\nb\r\nc\n"), LineEnding::CRLF, text(u"a\nb\nc\n")},
    {"LF over CRLF", bytes("a\nb\nc\r\n"), LineEnding::LF, text(u"a\nb\nc\n")},
    {"CR over LF", bytes("a\rb\rc\n"), LineEnding::CR, text(u"a\nb\nc\n")},
    {"CR over CRLF", bytes("a\rb\rc\r\n"), LineEnding::CR, text(u"a\nb\nc\n")},
    {"tie CRLF and LF", bytes("a\r\nb\n"), LineEnding::CRLF, text(u"a\nb\n")},
    {"tie CRLF and CR", bytes("a\rb\r\n"), LineEnding::CRLF, text(u"a\nb\n")},
    {"tie LF and CR", bytes("a\rb\n"), LineEnding::LF, text(u"a\nb\n")},
    {"three-way tie", bytes("a\rb\nc\r\n"), LineEnding::CRLF, text(u"a\nb\nc\n")},
    {"LF then CR is two breaks", bytes("a\n\rb\r"), LineEnding::CR, text(u"a\n\nb\n")},
    {"CR CR LF is a CR and a CRLF", bytes("a\r\r\nb\r\n"), LineEnding::CRLF, text(u"a\n\nb\n")},
    {"in UTF-16", bytes("\xFF\xFE" "a\0\r\0\n\0b\0\n\0c\0\n\0"), LineEnding::LF, text(u"a\nb\nc\n")},
    {"in windows-1252", bytes("\xE9\r\xE9\r\xE9\n"), LineEnding::CR, text(u"\u00E9\n\u00E9\n\u00E9\n")},
    {"paragraph separators are breaks, not the majority", bytes("a\xE2\x80\xA9" "b\xE2\x80\xA9" "c\r\n"),
     LineEnding::CRLF, text(u"a\nb\nc\n")},
}), caseName<LineEndingCase>);

// The bytes are a plain C string that ends at the first zero, so a case cannot hold a zero byte. A
// code point of 0 is therefore free to mark a sequence that must be rejected.
struct Utf8Case {
    const char* name;
    const char* bytes;
    char32_t codePoint;  // 0: not UTF-8
};

std::ostream& operator<<(std::ostream& os, const Utf8Case& c) { return os << c.name; }

class DocumentUtf8Check : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DocumentUtf8Check, OnlyStrictUtf8IsUtf8AndBothComeBackWhole)
{
    const Utf8Case& c = GetParam();
    // The angle brackets put ASCII on both sides, so a truncated sequence is cut off by another
    // character and not by the end of the data.
    const QByteArray data = QByteArray("<") + c.bytes + ">";
    const DecodedDocument doc = decodeDocument(data);
    if (c.codePoint != 0) {
        EXPECT_EQ(doc.format.encoding, TextEncoding::Utf8);
        // fromUcs4 makes a surrogate pair for a code point above U+FFFF, so U+10FFFF is expected
        // as two units between the brackets.
        EXPECT_EQ(doc.text, u'<' + QString::fromUcs4(&c.codePoint, 1) + u'>');
    } else {
        EXPECT_EQ(doc.format.encoding, TextEncoding::Windows1252);
        // One bad sequence turns the whole document into Windows-1252, with a character for each
        // byte. No case has a line break, so the text needs no further conversion.
        EXPECT_EQ(doc.text, asCodePage(data));
    }
    DocumentFormat format = doc.format;
    // Holds for the rejected sequences too, including bytes the code page leaves undefined: the
    // 0x90 in "\xF4\x90\x80\x80" becomes U+0090 and is saved as 0x90 again.
    EXPECT_EQ(encodeDocument(doc.text, format), data);
}

// The accepted cases sit at the edges of each sequence length and of the surrogate gap. The
// rejected ones lie just past them: C0 AF would be 0x2F, which fits in one byte, ED A0 80 would be
// the surrogate 0xD800, and F4 90 80 80 would be 0x110000, one above the largest code point.
INSTANTIATE_TEST_SUITE_P(DocumentCases, DocumentUtf8Check, ::testing::ValuesIn(std::vector<Utf8Case>{
    {"smallest two-byte", "\xC2\x80", 0x80},
    {"largest two-byte", "\xDF\xBF", 0x7FF},
    {"smallest three-byte", "\xE0\xA0\x80", 0x800},
    {"below the surrogates", "\xED\x9F\xBF", 0xD7FF},
    {"above the surrogates", "\xEE\x80\x80", 0xE000},
    {"noncharacter", "\xEF\xBF\xBF", 0xFFFF},
    {"smallest four-byte", "\xF0\x90\x80\x80", 0x10000},
    {"largest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF},
    {"overlong two-byte", "\xC0\xAF", 0},
    {"overlong with C1", "\xC1\xBF", 0},
    {"overlong three-byte", "\xE0\x80\xAF", 0},
    {"overlong four-byte", "\xF0\x80\x80\xAF", 0},
    {"lone continuation byte", "\x80", 0},
    {"continuation after ASCII", "a\xBF", 0},
    {"truncated two-byte", "\xC3", 0},
    {"truncated three-byte", "\xE2\x82", 0},
    {"truncated four-byte", "\xF0\x9F\x98", 0},
    {"lead byte before ASCII", "\xE2x", 0},
    {"encoded high surrogate", "\xED\xA0\x80", 0},
    {"encoded low surrogate", "\xED\xBF\xBF", 0},
    {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", 0},
    {"above the largest code point", "\xF4\x90\x80\x80", 0},
    {"five-byte lead", "\xF8\x88\x80\x80\x80", 0},
    {"byte FE", "\xFE", 0},
    {"byte FF", "\xFF", 0},
}), caseName<Utf8Case>);

TEST(DocumentUtf8Check, BadByteAnywhereInALongAsciiRun)
{
    // ASCII is stepped over in blocks; a byte at any offset must still count.
    for (int at = 0; at < 40; ++at) {
        SCOPED_TRACE(at);
        QByteArray bad(40, 'a');
        // A lone 0xE9 is not UTF-8 at any of these offsets: either an 'a' follows it or, at offset
        // 39, the data ends.
        bad[at] = '\xE9';
        EXPECT_EQ(decodeDocument(bad).format.encoding, TextEncoding::Windows1252);
        QByteArray good(40, 'a');
        // Puts two bytes in place of one, so over the 40 rounds the sequence starts at each offset
        // and is also split across the edges between blocks.
        good.replace(at, 1, "\xC3\xA9");
        EXPECT_EQ(decodeDocument(good).format.encoding, TextEncoding::Utf8);
    }
}

// A UTF-16 file whose data after the BOM has an odd number of bytes, with the text expected once
// the missing byte is taken as zero.
struct OddCase {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    QString text;
};

std::ostream& operator<<(std::ostream& os, const OddCase& c) { return os << c.name; }

class DocumentUtf16OddLength : public ::testing::TestWithParam<OddCase> {};

// The last byte counts as a code unit completed by a zero byte: it is kept, the
// file saved unchanged is the same bytes, and an edit after it keeps every unit.
TEST_P(DocumentUtf16OddLength, LastByteIsKept)
{
    const OddCase& c = GetParam();
    const DecodedDocument doc = decodeDocument(c.bytes);
    EXPECT_EQ(doc.format.encoding, c.encoding);
    EXPECT_EQ(doc.text, c.text);
    // The flag is what tells an unchanged save to leave off the zero byte that decoding added; the
    // text alone does not show that it was missing.
    EXPECT_TRUE(doc.format.oddByte);
    DocumentFormat format = doc.format;
    EXPECT_EQ(encodeDocument(doc.text, format), c.bytes);
    const QString edited = doc.text + QStringLiteral("x");
    // With "x" after it, the completed unit is no longer the last one and needs both its bytes in
    // the file. Leaving its zero byte out would shift the units behind it by one byte.
    EXPECT_EQ(decodeDocument(encodeDocument(edited, format)).text, edited);
}

// The added zero is the second byte of the unit in either order: "B" stays U+0042 in little
// endian, where the second byte is the high one, but becomes U+4200 in big endian. A single 0xD8
// becomes the lone surrogate 0xD800.
INSTANTIATE_TEST_SUITE_P(DocumentCases, DocumentUtf16OddLength, ::testing::ValuesIn(std::vector<OddCase>{
    {"little endian", bytes("\xFF\xFE" "A\0B"), TextEncoding::Utf16LE, text(u"AB")},
    {"big endian", bytes("\xFE\xFF" "\0AB"), TextEncoding::Utf16BE, text(u"A\u4200")},
    {"BOM and one byte", bytes("\xFF\xFE" "z"), TextEncoding::Utf16LE, text(u"z")},
    {"half a surrogate", bytes("\xFE\xFF" "\xD8"), TextEncoding::Utf16BE, units({0xD800})},
}), caseName<OddCase>);

class DocumentFile : public TempDirTest {
protected:
    // Returns void because a failing ASSERT returns from the function it stands in. That ends only
    // this helper: the failure is recorded, but the calling test goes on.
    void put(const QString& file, const QByteArray& data)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }
};

// Covers a path with nothing at it and a path that exists but is a directory.
TEST_F(DocumentFile, ReadFailsForWhatIsNotAReadableFile)
{
    ASSERT_TRUE(QDir().mkdir(path("folder")));
    for (const char* name : {"missing.html", "folder"}) {
        SCOPED_TRACE(name);
        DecodedDocument doc;
        EXPECT_FALSE(readDocument(path(QString::fromLatin1(name)), doc));
    }
}

// setUp is a plain function pointer, so the lambdas in the table cannot capture anything. They
// append names directly to dir, which therefore has to end in a separator.
struct WriteFault {
    const char* name;
    const char* target;
    void (*setUp)(const QString& dir);
};

std::ostream& operator<<(std::ostream& os, const WriteFault& c) { return os << c.name; }

class DocumentWriteFault : public TempDirTest, public ::testing::WithParamInterface<WriteFault> {};

// Whatever stood at the path before is still there afterwards, and the
// caller's format is not changed.
TEST_P(DocumentWriteFault, FailsAndLeavesTheOldEntry)
{
    const WriteFault& c = GetParam();
    // Has to run before the old state is recorded and before the write, since it creates the
    // obstacle that makes the write fail.
    c.setUp(workDir());
    const QString target = path(QString::fromLatin1(c.target));
    const QFileInfo before(target);
    const QByteArray beforeBytes = readBytes(target);

    // A text that would fall back to UTF-8: the format stays as it was.
    DocumentFormat format{TextEncoding::Windows1252, LineEnding::CRLF};
    EXPECT_FALSE(writeDocument(target, text(u"\u03A9\n"), format));
    EXPECT_EQ(format, (DocumentFormat{TextEncoding::Windows1252, LineEnding::CRLF}));

    const QFileInfo after(target);
    EXPECT_EQ(after.exists(), before.exists());
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(readBytes(target), beforeBytes);
}

// The four cases fail for different reasons: no parent directory, a directory at the target
// itself, a regular file where the parent should be, and two links that point at each other so
// that following them never reaches a file.
INSTANTIATE_TEST_SUITE_P(DocumentCases, DocumentWriteFault, ::testing::ValuesIn(std::vector<WriteFault>{
    {"directory that does not exist", "missing/page.html", [](const QString&) {}},
    {"path names a directory", "folder",
     [](const QString& dir) { ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("folder"))); }},
    {"directory is a file", "plain.html/page.html",
     [](const QString& dir) {
         QFile f(dir + QStringLiteral("plain.html"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         ASSERT_EQ(f.write("old"), 3);
     }},
    {"links in a loop", "a.html",
     [](const QString& dir) {
         ASSERT_TRUE(QFile::link(dir + QStringLiteral("b.html"), dir + QStringLiteral("a.html")));
         ASSERT_TRUE(QFile::link(dir + QStringLiteral("a.html"), dir + QStringLiteral("b.html")));
     }},
}), caseName<WriteFault>);

// Takes the temporary directory and put from DocumentFile and adds the mode as an int parameter.
class DocumentWritePermissions : public DocumentFile, public ::testing::WithParamInterface<int> {};

TEST_P(DocumentWritePermissions, ReplacingAFileKeepsItsMode)
{
    const int mode = GetParam();
    QFileDevice::Permissions wanted;
    // Ordered from the lowest bit of an octal mode upwards, so that index i belongs to bit 1 << i.
    // Mode 0640 has bits 8, 7 and 5 set and gives ReadOwner, WriteOwner and ReadGroup. Changing
    // the order would build the wrong permissions.
    const QFileDevice::Permission bits[] = {
        QFileDevice::ExeOther, QFileDevice::WriteOther, QFileDevice::ReadOther,
        QFileDevice::ExeGroup, QFileDevice::WriteGroup, QFileDevice::ReadGroup,
        QFileDevice::ExeOwner, QFileDevice::WriteOwner, QFileDevice::ReadOwner,
    };
    for (int i = 0; i < 9; ++i) {
        if (mode & (1 << i))
            wanted |= bits[i];
    }
    const QString page = path("page.html");
    put(page, "old");
    ASSERT_TRUE(QFile::setPermissions(page, wanted));
    // Read back from the file and not taken from wanted, because Qt also reports the rights of the
    // current user, which are not among the nine bits set above.
    const QFileDevice::Permissions before = QFile::permissions(page);

    DocumentFormat format;
    ASSERT_TRUE(writeDocument(page, QStringLiteral("new\n"), format));
    EXPECT_EQ(readBytes(page), "new\n");
    EXPECT_EQ(QFile::permissions(page), before);
    // The mask covers owner (0x7000), group (0x0070) and other (0x0007) and leaves out 0x0700, the
    // user bits, so the result can be compared with wanted. This also shows that setPermissions
    // really applied the mode.
    const QFileDevice::Permissions ownerGroupOther(0x7077);  // the "user" bits repeat the owner's
    EXPECT_EQ(QFile::permissions(page) & ownerGroupOther, wanted);
}

// The modes are octal literals, and the name is formatted in base 8 to match: 0640 gives
// "Mode0640", where the default would be a bare index.
INSTANTIATE_TEST_SUITE_P(DocumentModes, DocumentWritePermissions, ::testing::Values(0640, 0600, 0755, 0604),
                         [](const auto& info) { return "Mode0" + QString::number(info.param, 8).toStdString(); });

// targetExists decides whether the test creates docs/page.html before the link is made, which
// covers both replacing a file through a link and creating one.
struct LinkCase {
    const char* name;
    bool targetExists;
    // Makes the link to be written through; returns its path.
    QString (*makeLink)(const QString& dir, const QString& target);
};

std::ostream& operator<<(std::ostream& os, const LinkCase& c) { return os << c.name; }

class DocumentWriteLink : public DocumentFile, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(DocumentWriteLink, WritesThroughToTheTarget)
{
    const LinkCase& c = GetParam();
    ASSERT_TRUE(QDir().mkdir(path("docs")));
    ASSERT_TRUE(QDir().mkdir(path("links")));
    const QString target = path("docs/page.html");
    if (c.targetExists)
        put(target, "old");
    // Called after both directories exist, because the links are placed in "links" and lead to
    // "docs".
    const QString link = c.makeLink(workDir(), target);
    ASSERT_TRUE(QFileInfo(link).isSymLink());
    // Recorded before the write, so a link that was recreated with another destination would be
    // noticed.
    const QString pointsAt = QFileInfo(link).symLinkTarget();

    DocumentFormat format{TextEncoding::Utf16LE, LineEnding::CRLF};
    ASSERT_TRUE(writeDocument(link, QStringLiteral("a\n"), format));

    // The BOM followed by a, CR and LF as two bytes each, low byte first: the LF of the text turns
    // into the CRLF of the format.
    const QByteArray expected = bytes("\xFF\xFE" "a\0\r\0\n\0");
    // The link must survive as a link. A save that put a new file at the link's own path would
    // leave correct bytes there but cut it off from the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), pointsAt);
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(readBytes(target), expected);
    EXPECT_EQ(readBytes(link), expected);
    // Hidden and system entries are listed as well, so a temporary file left beside the target by
    // the save would show up here.
    EXPECT_EQ(QDir(path("docs")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("page.html")});
}

INSTANTIATE_TEST_SUITE_P(DocumentCases, DocumentWriteLink, ::testing::ValuesIn(std::vector<LinkCase>{
    {"absolute", true,
     [](const QString& dir, const QString& target) {
         const QString link = dir + QStringLiteral("links/page.html");
         // The lambdas that make links return a path, so they use EXPECT: a failing ASSERT needs a
         // function that returns void. The test itself then asserts that the link exists.
         EXPECT_TRUE(QFile::link(target, link));
         return link;
     }},
    {"relative to the link", true,
     [](const QString& dir, const QString&) {
         const QString link = dir + QStringLiteral("links/page.html");
         // A relative target is resolved from the directory the link is in, here "links", and not
         // from the process's working directory.
         EXPECT_TRUE(QFile::link(QStringLiteral("../docs/page.html"), link));
         return link;
     }},
    {"chain of links", true,
     [](const QString& dir, const QString& target) {
         const QString first = dir + QStringLiteral("links/first.html");
         const QString second = dir + QStringLiteral("links/second.html");
         EXPECT_TRUE(QFile::link(target, first));
         // The second link leads to the first and the first to the page, so the write has to
         // follow both; stopping after one step would replace the first link with a file.
         EXPECT_TRUE(QFile::link(first, second));
         return second;
     }},
    {"target not there yet", false,
     [](const QString& dir, const QString& target) {
         const QString link = dir + QStringLiteral("links/page.html");
         // Nothing exists at the target yet, so the link dangles until the write creates the page
         // in "docs".
         EXPECT_TRUE(QFile::link(target, link));
         return link;
     }},
}), caseName<LinkCase>);

// The file never changes its encoding behind the caller's back.
TEST_F(DocumentFile, WritingKeepsTheEncodingOrWritesNothing)
{
    DocumentFormat format{TextEncoding::Windows1252, LineEnding::CRLF};
    // The first character has a byte of its own, 0xE9, while the omega has none in the code page
    // and goes in as a reference.
    ASSERT_TRUE(writeDocument(path("page.html"), text(u"\u00E9\u03A9\n"), format));
    EXPECT_EQ(readBytes(path("page.html")), bytes("\xE9&#x3A9;\r\n"));
    EXPECT_EQ(format, (DocumentFormat{TextEncoding::Windows1252, LineEnding::CRLF}));

    qsizetype unheldAt = -1;
    // Browsers do not resolve character references inside a script element, so here the omega
    // cannot be written as one and the save has to be refused.
    const FileResult written = writeDocument(path("page.html"), text(u"a\n<script>\u03A9</script>\n"),
                                             format, nullptr, &unheldAt);
    EXPECT_EQ(written.kind(), FileResult::Kind::Unheld);
    // "a" and the LF take indexes 0 and 1 and "<script>" takes 2 to 9, so the omega is at 10.
    EXPECT_EQ(unheldAt, 10);
    // Still the content of the first write: a refused save must not empty the file or leave part
    // of the new text in it.
    EXPECT_EQ(readBytes(path("page.html")), bytes("\xE9&#x3A9;\r\n"));
    EXPECT_EQ(format, (DocumentFormat{TextEncoding::Windows1252, LineEnding::CRLF}));
}

}  // namespace
