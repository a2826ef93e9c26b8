/*
 * Drives the page editor through its text and selection calls and compares it with plain strings:
 * finding, exact text, selection offsets, the change callbacks, and the pieces and file made from
 * an edited page. Each test builds its own editor, sets a text, then selects by start and length
 * before reading or replacing. Offsets count UTF-16 units, as in a QString, so positions in the
 * editor and in a string can be compared directly.
 */
#include "gui/editor/PageEditor.h"
#include "support/FindCases.h"

#include <gtest/gtest.h>

namespace {

class PageEditorFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(PageEditorFind, AnswersLikeThePlainBuffer)
{
    const FindCase& c = GetParam();
    PageEditor editor("textscroll", false, nullptr);
    editor.setText(QString::fromUtf8(c.text));
    const int at = editor.find(QString::fromUtf8(c.what), c.start, c.end, c.options);
    EXPECT_EQ(at, c.expected);
    // A hit must also leave the match selected; after a miss the selection is not checked.
    if (at >= 0) {
        EXPECT_EQ(editor.selStart(), at);
        EXPECT_EQ(editor.selText(), editor.text().mid(at, strlen(c.what)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PageEditorFind, ::testing::ValuesIn(kFindCases));

TEST(PageEditor, KeepsTheTextExactly)
{
    PageEditor editor("textnoscroll", true, nullptr);
    // A non-breaking space, a character outside the BMP and empty lines.
    const QString text = QString::fromUtf8("a\xc2\xa0" "b\n\n\xf0\x9f\x98\x80\n");
    editor.setText(text);
    EXPECT_EQ(editor.text(), text);
    // Eight UTF-16 units: the character outside the BMP counts as two and each line break as one.
    EXPECT_EQ(editor.length(), text.size());
    editor.setSelStart(0);
    editor.setSelLength(int(text.size()));
    EXPECT_EQ(editor.selText(), text);
}

TEST(PageEditor, SelectionCountsFromItsLowerEnd)
{
    PageEditor editor("textnoscroll", true, nullptr);
    editor.setText("abcdef");
    QTextCursor cursor = editor.textCursor();
    // The first call moves anchor and caret to 5; the second moves the caret alone, leaving it
    // below the anchor.
    cursor.setPosition(5);
    cursor.setPosition(2, QTextCursor::KeepAnchor);  // selected backwards
    editor.setTextCursor(cursor);
    EXPECT_EQ(editor.selStart(), 2);
    EXPECT_EQ(editor.selLength(), 3);
    EXPECT_EQ(editor.selText(), "cde");

    editor.setSelText("X\nY");
    EXPECT_EQ(editor.text(), "abX\nYf");
    // The caret ends after the inserted text, at 2 + 3 = 5.
    EXPECT_EQ(editor.selStart(), 5);
    EXPECT_EQ(editor.selLength(), 0);

    // Values past the end are cut to the six characters there are: start 99 becomes 6, and from
    // start 1 the length 99 becomes 5.
    editor.setSelStart(99);
    EXPECT_EQ(editor.selStart(), 6);
    editor.setSelStart(1);
    editor.setSelLength(99);
    EXPECT_EQ(editor.selLength(), 5);
}

TEST(PageEditor, RaisesChangeAndSelChange)
{
    PageEditor editor("textnoscroll", true, nullptr);
    int changes = 0;
    int selChanges = 0;
    editor.onChange = [&] { ++changes; };
    editor.onSelChange = [&] { ++selChanges; };
    editor.setText("abc");
    EXPECT_GE(changes, 1);
    const int before = changes;
    selChanges = 0;
    editor.setSelStart(2);
    EXPECT_GE(selChanges, 1);
    EXPECT_EQ(changes, before);
    editor.setSelText("x");
    EXPECT_GT(changes, before);
}

}  // namespace

#include "core/io/OwnFiles.h"

#include <QTemporaryDir>

namespace {

// The document keeps an edited text in runs scattered through its storage;
// the pieces must still come in the page's order, and a saved page whole.
TEST(PageEditor, PiecesOfAnEditedPageAreItsTextInOrder)
{
    PageEditor editor("textnoscroll", true, nullptr);
    QString text = QString(300000, QLatin1Char('a')) + QString::fromUtf8("\xf0\x9f\x98\x80") +
                   QString::fromUtf8("b\xc2\xa0\nc\n\n") + QString(300000, QLatin1Char('z'));
    editor.setText(text);
    const auto edit = [&](int at, int remove, const QString& insert) {
        editor.setSelStart(at);
        editor.setSelLength(remove);
        editor.setSelText(insert);
        text.replace(at, remove, insert);
    };
    edit(5, 0, QStringLiteral("<B>\n"));
    // The first edit put in four characters, so this takes the last three a's and stops just
    // before the surrogate pair at 300004.
    edit(300001, 3, QString());
    edit(200000, 0, QString::fromUtf8("\xe2\x82\xac\nnew line\n"));
    edit(int(text.size()), 0, QStringLiteral("end"));
    ASSERT_EQ(editor.text(), text);

    QString pieces;
    int count = 0;
    editor.forEachPiece([&](QStringView piece) {
        pieces += piece;
        ++count;
    });
    // The pieces carry a paragraph separator where the text has a line feed.
    pieces.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    EXPECT_TRUE(pieces == text);
    // A single piece would not have tried the order.
    EXPECT_GT(count, 1);

    QTemporaryDir dir;
    const QString file = dir.path() + "/page.tlp";
    ASSERT_TRUE(saveOwnFile(editor, file));
    QString back;
    ASSERT_TRUE(readOwnFile(file, back));
    EXPECT_TRUE(back == text);

    editor.setText(QString());
    count = 0;
    editor.forEachPiece([&](QStringView) { ++count; });
    EXPECT_EQ(count, 0);
}

}  // namespace
