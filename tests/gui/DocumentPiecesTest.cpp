#include "gui/editor/DocumentPieces.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

const QChar kSeparator = QChar::ParagraphSeparator;

// A text as the document holds it: each line break a block separator.
QString asBlocks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(kSeparator));
    text.replace(QLatin1Char('\r'), kSeparator);
    text.replace(QLatin1Char('\n'), kSeparator);
    return text;
}

// Edits the document and, the same way, the text it is expected to hold.
class Page {
public:
    explicit Page(QTextDocument& document) : document_(document) {}

    void set(const QString& text)
    {
        document_.setPlainText(text);
        text_ = asBlocks(text);
    }
    void insert(int at, const QString& text)
    {
        QTextCursor cursor(&document_);
        cursor.setPosition(at);
        cursor.insertText(text);
        text_.insert(at, asBlocks(text));
    }
    void newBlock(int at)
    {
        QTextCursor cursor(&document_);
        cursor.setPosition(at);
        cursor.insertBlock();
        text_.insert(at, kSeparator);
    }
    void remove(int at, int count)
    {
        QTextCursor cursor(&document_);
        cursor.setPosition(at);
        cursor.setPosition(at + count, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        undone_ = text_;
        text_.remove(at, count);
    }
    // Takes back the last removal, which is one step of the document's own.
    void undo()
    {
        document_.undo();
        text_ = undone_;
    }
    int size() const { return int(text_.size()); }
    const QString& text() const { return text_; }

private:
    QTextDocument& document_;
    QString text_;
    QString undone_;
};

QString line(int length, char16_t first)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t(first + i % 26));
    return text;
}

struct PiecesCase {
    const char* name;
    std::function<void(Page&)> build;
};

const PiecesCase kCases[] = {
    {"empty", [](Page&) {}},
    {"emptied",
     [](Page& page) {
         page.set(QStringLiteral("gone\nsoon"));
         page.remove(0, page.size());
     }},
    {"one_block", [](Page& page) { page.set(QStringLiteral("<p>one line</p>")); }},
    {"many_blocks",
     [](Page& page) {
         QString text;
         for (int i = 0; i < 3000; ++i)
             text += line(i % 90, u'a') + QLatin1Char('\n');
         text += QStringLiteral("last");
         page.set(text);
     }},
    {"ends_in_a_separator", [](Page& page) { page.set(QStringLiteral("a\nb\n")); }},
    {"separators_only", [](Page& page) { page.set(QStringLiteral("\n\n\n")); }},
    {"new_block_at_the_end",
     [](Page& page) {
         page.set(QStringLiteral("a\nb"));
         page.newBlock(page.size());
         page.newBlock(page.size());
     }},
    // Each of these ends a line in a way the document keeps as one separator.
    {"crlf_cr_and_paragraph_breaks",
     [](Page& page) {
         page.set(QStringLiteral("a\r\nb\rc") + kSeparator + QStringLiteral("d\r\n\r\ne\n\rf"));
     }},
    {"long_blocks",
     [](Page& page) {
         page.set(line(200000, u'a') + QStringLiteral("\nshort\n") + line(70000, u'A') +
                  QLatin1Char('\n') + line(65536, u'a'));
     }},
    // Pairs whole and cut by edits, and U+2028, which stays inside its block.
    {"surrogate_pairs",
     [](Page& page) {
         const QString face = QString::fromUtf8("\xf0\x9f\x98\x80");
         QString text;
         for (int i = 0; i < 500; ++i)
             text += face + QStringLiteral("x") + (i % 7 == 0 ? QStringLiteral("\n") : QString());
         page.set(text + QChar(QChar::LineSeparator) + face);
         page.insert(3, face + QStringLiteral("\n") + face);
     }},
    // Edits leave the storage out of text order, with runs of it unused.
    {"edited",
     [](Page& page) {
         QString text;
         for (int i = 0; i < 400; ++i)
             text += line(40, u'a') + QLatin1Char('\n');
         page.set(text);
         page.insert(5, QStringLiteral("<b>\nnew\n"));
         page.remove(300, 100);
         page.newBlock(1000);
         page.insert(page.size(), QStringLiteral("\nend"));
         page.remove(0, 2);
         for (int i = 0; i < 200; ++i)
             page.insert(9000 + 3 * i, QStringLiteral("t"));
         page.insert(2000, line(70000, u'A'));
         page.newBlock(2000);
     }},
    {"removed_and_undone",
     [](Page& page) {
         page.set(line(3000, u'a') + QStringLiteral("\nb\n") + line(3000, u'A'));
         page.remove(2990, 20);
         page.insert(5, QStringLiteral("x\ny"));
         page.remove(100, 4000);
         page.undo();
     }},
    {"typed",
     [](Page& page) {
         for (int i = 0; i < 600; ++i) {
             if (i % 50 == 49)
                 page.newBlock(page.size());
             else
                 page.insert(page.size(), QString(QChar(char16_t(u'a' + i % 26))));
         }
     }},
};

void PrintTo(const PiecesCase& c, std::ostream* out)
{
    *out << c.name;
}

class DocumentPieces : public ::testing::TestWithParam<PiecesCase> {};

// Both ways of reading hand out the document's text in order, the raw text
// the toolkit gives out too; the pieces are read only once the call is over,
// as the writer reads them.
TEST_P(DocumentPieces, AreTheDocumentTextInOrder)
{
    QTextDocument document;
    Page page(document);
    GetParam().build(page);
    ASSERT_EQ(document.toRawText(), page.text());

    using Reader = void (*)(const QTextDocument&, const std::function<void(QStringView)>&);
    const struct {
        const char* name;
        Reader read;
    } readers[] = {{"forEachDocumentPiece", forEachDocumentPiece},
                   {"forEachDocumentPieceCopied", forEachDocumentPieceCopied}};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        std::vector<QStringView> pieces;
        reader.read(document, [&pieces](QStringView piece) { pieces.push_back(piece); });
        QString text;
        for (const QStringView piece : pieces)
            text += piece;
        // A separator may come as the line break the text was set with; the
        // document holds no '\n' of its own.
        text.replace(QLatin1Char('\n'), kSeparator);
        EXPECT_EQ(text.size(), page.text().size());
        EXPECT_TRUE(text == page.text());
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentPieces, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
