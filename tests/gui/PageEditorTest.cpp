#include "mainwindow/PageEditor.h"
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
    cursor.setPosition(5);
    cursor.setPosition(2, QTextCursor::KeepAnchor);  // selected backwards
    editor.setTextCursor(cursor);
    EXPECT_EQ(editor.selStart(), 2);
    EXPECT_EQ(editor.selLength(), 3);
    EXPECT_EQ(editor.selText(), "cde");

    editor.setSelText("X\nY");
    EXPECT_EQ(editor.text(), "abX\nYf");
    EXPECT_EQ(editor.selStart(), 5);
    EXPECT_EQ(editor.selLength(), 0);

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

#include "core/OwnFiles.h"

#include <QTemporaryDir>

namespace {

TEST(PageEditor, SavesALargePageWholeAcrossItsPieces)
{
    // A character outside the BMP right where a megabyte piece would end.
    const QString text = QString((1 << 20) - 1, QLatin1Char('a')) +
                         QString::fromUtf8("\xf0\x9f\x98\x80") + QString::fromUtf8("b\xc2\xa0\nc\n") +
                         QString((1 << 20), QLatin1Char('z'));
    PageEditor editor("textnoscroll", true, nullptr);
    editor.setText(text);
    QTemporaryDir dir;
    const QString file = dir.path() + "/page.tlp";
    ASSERT_TRUE(editor.saveFileInPieces(file));
    QString back;
    ASSERT_TRUE(readOwnFile(file, back));
    EXPECT_TRUE(back == text);
}

}  // namespace
