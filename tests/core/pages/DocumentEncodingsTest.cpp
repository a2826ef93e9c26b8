// Opening pages as a browser settles their encoding, and saving them back.
// The bytes come from glibc's iconv, apart from the code under test.
#include "core/pages/DocumentCodec.h"
#include "core/pages/PageIndex.h"
#include "core/text/TextBuffer.h"
#include "support/BlockPieces.h"
#include "support/CaseName.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Gives text in the named iconv charset, taken through UTF-8. A charset iconv does not know fails
// the check and yields empty bytes. A character the charset lacks fails the second check, and the
// bytes written up to it are still returned.
QByteArray iconvBytes(const QString& text, const char* charset)
{
    // The target charset comes first in iconv_open and the source second. Swapped, the call would
    // decode from charset instead of encoding into it.
    const iconv_t cd = iconv_open(charset, "UTF-8");
    // EXPECT rather than ASSERT, as gtest's ASSERT macros return nothing and cannot stand in a
    // function that returns a value. The early return below does that part.
    EXPECT_NE(cd, iconv_t(-1)) << charset;
    if (cd == iconv_t(-1))
        return {};
    // iconv wants a pointer to writable bytes and moves it along, so the UTF-8 copy needs a name
    // and has to outlive the call.
    QByteArray in = text.toUtf8();
    // Four bytes for each UTF-8 byte, and 16 more for escape or shift sequences. A lone é is two
    // bytes in UTF-8, so it gets 2 * 4 + 16 = 24.
    QByteArray out(in.size() * 4 + 16, '\0');
    char* src = in.data();
    size_t left = size_t(in.size());
    char* dst = out.data();
    size_t room = size_t(out.size());
    // Moves src and dst forward and counts left and room down by what was read and written. The
    // result is size_t(-1) on an error, otherwise not a byte count, so the length has to come from
    // room.
    const size_t done = iconv(cd, &src, &left, &dst, &room);
    EXPECT_NE(done, size_t(-1)) << charset;
    // With no input, iconv writes only the closing sequence at dst. ISO-2022-JP needs it when the
    // text ends in two-byte characters; a charset without shift states adds nothing.
    iconv(cd, nullptr, nullptr, &dst, &room);  // back to the initial state
    iconv_close(cd);
    // room is what both calls left unused. For é in CP1252 it has gone from 24 to 23, so one byte
    // stays.
    out.truncate(out.size() - qsizetype(room));
    return out;
}

// Rows without a declaration call this twice with the same arguments, once for the bytes and once
// for the expected text, so the two can differ only through the encoding. The body goes in as it
// is, with no escaping.
QString page(const char* head, const QString& body)
{
    return QString::fromLatin1(head) + QStringLiteral("<body>\n<p>") + body +
           QStringLiteral("</p>\n</body>\n</html>\n");
}

// Sentences of a few hundred bytes, written for these tests.
const QString kJapanese = QStringLiteral(
    "今日は朝から雨が降っていたので、私は家で本を読むことにしました。午後になると空が明るくなり、"
    "近くの公園まで散歩に出かけました。池のそばでは子供たちが元気に遊んでいて、犬を連れた老人が"
    "ベンチで休んでいました。夕方には友達から電話があり、来週の旅行の計画について長い時間話し合いました。");
// Also the body of the UTF-16LE and GB18030 round trips, the latter with more characters added.
const QString kChinese = QStringLiteral(
    "今天早上我很早就起床了，因为我要去火车站接我的朋友。天气很好，阳光明媚，街上的人不多。"
    "我们一起吃了早饭，然后去博物馆看了一个关于古代文化的展览。下午我们在河边散步，聊了很多"
    "小时候的事情。晚上我们在一家小饭馆吃了饺子，大家都觉得非常好吃。");
// Read as KOI8-R with nothing declared, and used again as the UTF-16BE body.
const QString kRussianKoi = QStringLiteral(
    "Вчера вечером мы с братом долго гуляли по набережной и разговаривали о будущем. Он рассказал "
    "мне, что хочет поступить в университет и изучать историю. Я ответил, что это хорошая мысль, "
    "потому что он всегда любил читать старые книги. Когда стемнело, мы зашли в маленькое кафе и "
    "выпили горячего чаю.");
// Holds only characters windows-1251 has; with any other the conversion in iconvBytes would fail
// before the codec is tried.
const QString kRussian1251 = QStringLiteral(
    "Моя бабушка живёт в деревне недалеко от большого леса. Каждое лето я приезжаю к ней на "
    "несколько недель, помогаю в саду и хожу за грибами. По вечерам мы сидим на крыльце, пьём чай "
    "с вареньем и слушаем, как поют птицы. Она часто рассказывает мне истории о своей молодости и "
    "о том, как раньше жили люди.");
// Goes into UTF-8 pages only, so its accents need not fit a single-byte set.
const QString kFrenchGerman = QStringLiteral(
    "Nous avons passé l'été au bord du lac, où l'eau était très fraîche. Am Abend haben wir "
    "Brötchen mit Käse gegessen und über die Reise nach München gesprochen.");

// A page's bytes and what decoding them should find. The test also encodes each page back, so a
// row's bytes must be ones its encoding gives back exactly.
struct DetectCase {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    QString text;  // empty: not looked at
};

// gtest prints a parameter through this operator. Without it a failing case would show up as a
// dump of the struct's memory.
std::ostream& operator<<(std::ostream& os, const DetectCase& c) { return os << c.name; }

// Stops at the first zero byte, so the UTF-16 rows build their QByteArray with an explicit length
// instead.
QByteArray latin(const char* s) { return QByteArray(s); }

// A declaration behind `filler` bytes of ASCII, then a word in KOI8-R.
QByteArray declaredAfter(qsizetype filler)
{
    // The declaration is 23 bytes long. After 900 bytes of filler it ends at 923, inside the first
    // 1024; after 1100 it starts beyond them. C4 C1 is not valid UTF-8, so the late one is
    // expected as windows-1252.
    return QByteArray(filler, 'x') + latin("<meta charset=\"koi8-r\"><p>\xC4\xC1</p>\n");
}

// The rows start with byte order marks, go on to declarations and their labels, then to
// declarations that must not count, and end with pages that declare nothing. A new label needs a
// row where the expected encoding differs from what the page would get without it, or the row
// proves little.
std::vector<DetectCase> detectCases()
{
    using E = TextEncoding;
    // Its é is C3 A9 in UTF-8. When the koi8-r in front of it is rightly passed over, the page is
    // valid UTF-8 and is expected as such.
    const QString cafe = QStringLiteral("<p>caf\u00E9</p>\n");
    // Puts an ASCII head before bytes that are already encoded. This works because the encodings
    // used with it write ASCII as single bytes.
    const auto withHead = [](const char* head, const QByteArray& rest) { return latin(head) + rest; };
    // Six bytes for three characters, starting with 93 FA 96 7B. CP932 is iconv's name for the set
    // that the rows expect as ShiftJis.
    const QByteArray sjis = iconvBytes(QStringLiteral("日本語"), "CP932");
    const QByteArray koi = iconvBytes(QStringLiteral("Привет"), "KOI8-R");
    // In the first row the mark EF BB BF wins over the shift_jis label: E6 97 A5 is read as UTF-8
    // and gives 日, and the mark itself is not part of the text. The UTF-16 rows are 8 bytes, a
    // two-byte mark and three characters of two bytes each. The utf-16 label without a mark cannot
    // be true of a page whose label was readable as ASCII, so UTF-8 is expected.
    return {
        {"UTF-8 BOM over a declaration", latin("\xEF\xBB\xBF<meta charset=\"shift_jis\">\xE6\x97\xA5"),
         E::Utf8Bom, QStringLiteral("<meta charset=\"shift_jis\">日")},
        {"UTF-16LE BOM", QByteArray("\xFF\xFE<\0p\0>\0", 8), E::Utf16LE, QStringLiteral("<p>")},
        {"UTF-16BE BOM", QByteArray("\xFE\xFF\0<\0p\0>", 8), E::Utf16BE, QStringLiteral("<p>")},
        {"meta charset quoted", withHead("<meta charset=\"shift_jis\">", sjis), E::ShiftJis,
         QStringLiteral("<meta charset=\"shift_jis\">日本語")},
        {"meta charset unquoted, upper case", withHead("<META CHARSET=Shift_JIS>", sjis), E::ShiftJis, {}},
        {"meta charset single quotes, spaces", withHead("<meta  charset = ' x-sjis ' />", sjis),
         E::ShiftJis, {}},
        {"http-equiv then content", withHead("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                             "charset=ISO-8859-1\">", latin("caf\xE9")),
         E::Windows1252, {}},
        {"content then http-equiv, charset quoted",
         withHead("<meta content=\"text/html;charset='koi8-r'\" http-equiv=content-type>", koi),
         E::Koi8R, QStringLiteral("<meta content=\"text/html;charset='koi8-r'\" http-equiv=content-type>Привет")},
        {"content without http-equiv is no declaration",
         withHead("<meta content=\"text/html; charset=koi8-r\">", latin("abc")), E::Utf8, {}},
        {"XML declaration", withHead("<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n",
                                     iconvBytes(QStringLiteral("日本"), "EUC-JP")),
         E::EucJp, QStringLiteral("<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n日本")},
        {"latin1 is windows-1252", withHead("<meta charset=latin1>", latin("\x80")), E::Windows1252,
         QStringLiteral("<meta charset=latin1>\u20AC")},
        {"us-ascii is windows-1252", withHead("<meta charset=us-ascii>", latin("a")), E::Windows1252, {}},
        {"gb2312 is GBK", withHead("<meta charset=gb2312>", latin("a")), E::Gbk, {}},
        {"ks_c_5601-1987 is EUC-KR", withHead("<meta charset=ks_c_5601-1987>", latin("a")), E::EucKr, {}},
        {"csbig5 is Big5", withHead("<meta charset=csbig5>", latin("a")), E::Big5, {}},
        {"cp1251", withHead("<meta charset=cp1251>", latin("a")), E::Windows1251, {}},
        {"l9 is ISO-8859-15", withHead("<meta charset=l9>", latin("\xA4")), E::Iso8859_15,
         QStringLiteral("<meta charset=l9>\u20AC")},
        {"declared UTF-16 without BOM is UTF-8", withHead("<meta charset=utf-16>", latin("\xC3\xA9")),
         E::Utf8, QStringLiteral("<meta charset=utf-16>\u00E9")},
        {"unknown label, then a good one",
         withHead("<meta charset=klingon><meta charset=koi8-r>", koi), E::Koi8R, {}},
        {"meta inside a comment", withHead("<!-- <meta charset=\"koi8-r\"> -->", cafe.toUtf8()), E::Utf8, {}},
        {"meta inside an attribute value",
         withHead("<a title='<meta charset=koi8-r>'>", cafe.toUtf8()), E::Utf8, {}},
        {"declaration within 1024 bytes", declaredAfter(900), E::Koi8R, {}},
        {"declaration past 1024 bytes", declaredAfter(1100), E::Windows1252, {}},
        {"undeclared Shift_JIS", iconvBytes(page("<html><head><title>a</title></head>", kJapanese), "CP932"),
         E::ShiftJis, page("<html><head><title>a</title></head>", kJapanese)},
        {"undeclared GB18030", iconvBytes(page("<html><head></head>", kChinese), "GB18030"),
         E::Gb18030, page("<html><head></head>", kChinese)},
        {"undeclared KOI8-R", iconvBytes(page("<html>", kRussianKoi), "KOI8-R"), E::Koi8R,
         page("<html>", kRussianKoi)},
        {"undeclared windows-1251", iconvBytes(page("<html>", kRussian1251), "CP1251"), E::Windows1251,
         page("<html>", kRussian1251)},
        {"undeclared UTF-8", page("<html>", kFrenchGerman).toUtf8(), E::Utf8, page("<html>", kFrenchGerman)},
        {"undeclared, too little to guess", latin("caf\xE9 cr\xE8me"), E::Windows1252,
         QStringLiteral("caf\u00E9 cr\u00E8me")},
    };
}

class EncodingDetection : public ::testing::TestWithParam<DetectCase> {};

// Decodes the bytes, compares what was found, then encodes the text back with the format that came
// out of decoding.
TEST_P(EncodingDetection, FindsTheEncodingABrowserWould)
{
    const DetectCase& c = GetParam();
    const DecodedDocument doc = decodeDocument(c.bytes);
    EXPECT_EQ(encodingKey(doc.format.encoding), encodingKey(c.encoding));
    // Rows with {} for the text check the encoding and the way back only.
    if (!c.text.isEmpty()) {
        EXPECT_EQ(doc.text, c.text);
    }
    // No row holds a byte foreign to its encoding. Even 80 under the latin1 label is a character,
    // the euro sign, because latin1 means windows-1252.
    EXPECT_EQ(doc.invalidBytes, 0);
    // doc is const, so encodeDocument works on a copy and the decoded format stays as it was.
    DocumentFormat format = doc.format;
    // The byte order mark is not in doc.text, so it can return only if the format remembers it.
    EXPECT_EQ(encodeDocument(doc.text, format), c.bytes);
}

// The last argument makes the end of each test's name. gtest wants these unique, so two rows must
// not share a name.
INSTANTIATE_TEST_SUITE_P(Pages, EncodingDetection, ::testing::ValuesIn(detectCases()),
                         caseName<DetectCase>);

// One encoding under three names, which need not agree: the Shift_JIS row declares shift_jis, has
// iconv write CP932 and expects ShiftJis, while the ISO-8859-1 row expects Windows1252.
struct RoundTripCase {
    const char* name;
    const char* label;    // declared in the page
    const char* charset;  // iconv's name
    // Every character must exist in charset, or iconvBytes fails the test before a file is
    // written.
    QString body;
    TextEncoding encoding;
    // Put before the converted bytes by the test, because iconv writes no mark for UTF-16LE or
    // UTF-16BE. Empty means the file has none.
    QByteArray bom;
};

std::ostream& operator<<(std::ostream& os, const RoundTripCase& c) { return os << c.name; }

std::vector<RoundTripCase> roundTripCases()
{
    // The ISO-8859-15 body swaps its curly apostrophe for a plain one, as that set has no U+2019.
    // The GB18030 row adds a character beyond U+FFFF. The ISO-2022-JP body has a lone LF inside a
    // page with five CR LF, so CRLF is expected as the line ending and yet the LF must come back
    // alone.
    return {
        {"UTF-8", "utf-8", "UTF-8", kFrenchGerman, TextEncoding::Utf8, {}},
        {"UTF-8 with BOM", "utf-8", "UTF-8", kJapanese, TextEncoding::Utf8Bom, QByteArray("\xEF\xBB\xBF")},
        {"UTF-16LE", "utf-16", "UTF-16LE", kChinese, TextEncoding::Utf16LE, QByteArray("\xFF\xFE")},
        {"UTF-16BE", "utf-16be", "UTF-16BE", kRussianKoi, TextEncoding::Utf16BE, QByteArray("\xFE\xFF")},
        {"windows-1250", "windows-1250", "CP1250",
         QStringLiteral("Včera jsme jeli na výlet do hor, kde jsme viděli řeky a staré hrady. "
                        "Wczoraj poszliśmy do kina, a potem zjedliśmy kolację."),
         TextEncoding::Windows1250, {}},
        {"windows-1251", "windows-1251", "CP1251", kRussian1251, TextEncoding::Windows1251, {}},
        {"windows-1252", "windows-1252", "CP1252",
         QStringLiteral("L\u2019\u00E9t\u00E9 \u00E0 Paris co\u00FBte 30 \u20AC \u2014 \u201Cs\u00FBr\u201D."),
         TextEncoding::Windows1252, {}},
        {"ISO-8859-1", "iso-8859-1", "ISO-8859-1",
         QStringLiteral("Caf\u00E9 cr\u00E8me, na\u00EFve fa\u00E7ade, \u00BFqu\u00E9 tal?"), TextEncoding::Windows1252, {}},
        {"ISO-8859-2", "iso-8859-2", "ISO-8859-2",
         QStringLiteral("W sobotę pojechaliśmy nad jezioro i łowiliśmy ryby aż do wieczora."),
         TextEncoding::Iso8859_2, {}},
        {"ISO-8859-15", "iso-8859-15", "ISO-8859-15",
         QStringLiteral("Le caf\u00E9 co\u00FBte 3 \u20AC et l\u2019\u0153uvre est c\u00E9l\u00E8bre.")
             .replace(QChar(0x2019), QLatin1Char('\'')),
         TextEncoding::Iso8859_15, {}},
        {"KOI8-R", "koi8-r", "KOI8-R", kRussianKoi, TextEncoding::Koi8R, {}},
        {"Shift_JIS", "shift_jis", "CP932", kJapanese + QStringLiteral("ｶﾀｶﾅ①"), TextEncoding::ShiftJis, {}},
        {"EUC-JP", "euc-jp", "EUC-JP",
         QStringLiteral("東京の夏はとても暑いので、私たちは毎年山へ旅行に行きます。"), TextEncoding::EucJp, {}},
        {"ISO-2022-JP", "iso-2022-jp", "ISO-2022-JP",
         QStringLiteral("明日の会議は午前十時から始まりますので、遅れないでください。\nまた明日。"),
         TextEncoding::Iso2022Jp, {}},
        {"GB18030", "gb18030", "GB18030", kChinese + QStringLiteral("€𠀀"), TextEncoding::Gb18030, {}},
        {"Big5", "big5", "BIG5", QStringLiteral("我們明天要去台北看電影，然後在夜市吃晚餐。"), TextEncoding::Big5, {}},
        {"EUC-KR", "euc-kr", "EUC-KR",
         QStringLiteral("오늘은 날씨가 아주 좋아서 친구와 함께 공원에 갔습니다."), TextEncoding::EucKr, {}},
    };
}

// TempDirTest is a gtest fixture already, so only the parameter interface is added. TestWithParam
// would bring in a second ::testing::Test base.
class EncodingRoundTrip : public TempDirTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Open, save unchanged: the same bytes, through the page as a save writes it.
TEST_P(EncodingRoundTrip, SavedUnchangedIsByteIdentical)
{
    const RoundTripCase& c = GetParam();
    // arg fills in the head alone, before the body is joined on, so a percent sign in a body is
    // left as it is.
    const QString text = QStringLiteral("<html><head>\r\n<meta charset=\"%1\">\r\n</head>\r\n")
                             .arg(QLatin1String(c.label)) +
                         c.body + QStringLiteral("\r\n</html>\r\n");
    // The whole page is converted, its declaration included; only the mark stays outside the
    // conversion.
    const QByteArray bytes = c.bom + iconvBytes(text, c.charset);
    const QString file = path(QStringLiteral("page.html"));
    {
        // The block closes the file, which flushes it. Read while f was still open, the page could
        // come up short.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    DecodedDocument doc;
    ASSERT_TRUE(readDocument(file, doc));
    EXPECT_EQ(encodingKey(doc.format.encoding), encodingKey(c.encoding));
    EXPECT_EQ(doc.format.lineEnding, LineEnding::CRLF);
    EXPECT_FALSE(doc.format.rawBytes);
    // replace changes the string in place, so it works on a copy. The text in memory has LF alone,
    // whatever the file had.
    QString shown = text;
    EXPECT_EQ(doc.text, shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Whole, and as the window gives a page out: in short pieces cut anywhere.
    const TextBuffer whole(doc.text);
    const BlockPieces pieces(doc.text);
    // The casts give both pointers one type; without them the braced list has none to deduce.
    for (const EditSurface* surface : {static_cast<const EditSurface*>(&whole),
                                       static_cast<const EditSurface*>(&pieces)}) {
        // A fresh copy for each surface, so that nothing the first write does to it can help the
        // second. The last check in the loop shows that an unchanged save leaves the format equal
        // too.
        DocumentFormat format = doc.format;
        ASSERT_TRUE(writeDocument(file, *surface, format));
        EXPECT_EQ(readBytes(file), bytes);
        EXPECT_EQ(format, doc.format);
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodingRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         caseName<RoundTripCase>);

// The recovery index keeps the encoding by name, the new ones too, and still
// reads the names the editor wrote before.
class IndexEncoding : public TempDirTest {};

TEST_F(IndexEncoding, KeepsEveryEncodingAndReadsTheOldNames)
{
    // Walks the enum by number, which holds as long as Utf8 stays first, EucKr last and the values
    // between have no gaps. An encoding added after EucKr would not be reached.
    for (int e = int(TextEncoding::Utf8); e <= int(TextEncoding::EucKr); ++e) {
        PageIndex index;
        PageRecord record;
        record.page = 2;
        record.format = DocumentFormat(TextEncoding(e), LineEnding::CRLF);
        // Alternates, so that both values of the flag pass through the index.
        record.format.rawBytes = e % 2 == 0;
        index.unsaved.append(record);
        ASSERT_TRUE(writePageIndex(path(QStringLiteral("index")), index));
        PageIndex read;
        ASSERT_EQ(readPageIndex(path(QStringLiteral("index")), read), IndexRead::Read);
        ASSERT_EQ(read.unsaved.size(), 1);
        EXPECT_EQ(read.unsaved[0].format, record.format) << encodingKey(TextEncoding(e)).toStdString();
    }
    // Spelled out here instead of taken from encodingKey, so that renaming a key cannot go
    // unnoticed: index files already written hold these words.
    const std::pair<const char*, TextEncoding> old[] = {
        {"utf-8", TextEncoding::Utf8},         {"utf-8-bom", TextEncoding::Utf8Bom},
        {"utf-16le", TextEncoding::Utf16LE},   {"utf-16be", TextEncoding::Utf16BE},
        {"windows-1252", TextEncoding::Windows1252},
    };
    for (const auto& [name, encoding] : old) {
        QFile f(path(QStringLiteral("index")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The index is written by hand, not by writePageIndex, so the reader meets the stored form
        // itself and not whatever the writer produces now.
        f.write(QByteArray("{\"kind\": \"Tagloom pages\", \"version\": 1, \"current\": 1, \"unsaved\": "
                           "[{\"page\": 1, \"caret\": 0, \"file\": \"a.html\", \"encoding\": \"") +
                name + "\", \"lineEnding\": \"lf\", \"oddByte\": false}]}");
        // f lives on to the end of the loop body, so it is closed by hand to have the bytes on
        // disk before the index is read.
        f.close();
        PageIndex read;
        ASSERT_EQ(readPageIndex(path(QStringLiteral("index")), read), IndexRead::Read);
        ASSERT_EQ(read.unsaved.size(), 1);
        EXPECT_EQ(read.unsaved[0].format, DocumentFormat(encoding, LineEnding::LF)) << name;
    }
}

// What the page size panel's tool tip says of a page's form.
TEST(FormatCaption, NamesTheEncodingAndTheLineEnding)
{
    // Empty bytes count as UTF-8 with LF. Two CR LF against one LF give "mostly CR LF". The
    // literal with the UTF-8 mark is split because a hex escape takes in each hex digit after it,
    // and the a would become part of it.
    const struct {
        QByteArray bytes;
        const char* caption;
    } cases[] = {
        {"", "UTF-8, LF"},
        {"a\r\nb\r\n", "UTF-8, CR LF"},
        {"\xEF\xBB\xBF" "a\n", "UTF-8 with BOM, LF"},
        {"<meta charset=shift_jis>\x93\xfa\r", "Shift_JIS, CR"},
        {"caf\xe9\r\nb\r\nc\n", "windows-1252, mostly CR LF"},
        {"\xFF\xFE" "a\0\n\0", "UTF-16LE, LF"},
    };
    // The caption is made from the format alone, so the format has to record that line endings
    // were mixed.
    for (const auto& c : cases)
        EXPECT_EQ(formatCaption(decodeDocument(c.bytes).format), c.caption) << c.bytes.toStdString();
}

}  // namespace
