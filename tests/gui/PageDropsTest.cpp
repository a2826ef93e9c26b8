// Text dragged within a page and the text a page hands the clipboard: the
// page's own characters, wherever its joins fall.
#include "core/text/TextBuffer.h"
#include "gui/editor/PageDrops.h"
#include "gui/editor/PageEditor.h"
#include "support/QtPrinters.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

struct Move {
    const char* name;
    int from;
    int length;
    int target;
    const char* expected;
    int selStart;  // where the moved text is selected
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

const Move kMoves[] = {
    {"forward to the end", 4, 4, 13, "one threetwo ", 9},
    {"back to the start", 8, 5, 0, "threeone two ", 0},
    {"forward between words", 0, 4, 8, "two one three", 4},
    {"onto its own start", 4, 4, 4, "one two three", 4},
    {"onto its own end", 4, 4, 8, "one two three", 4},
    {"into itself", 4, 4, 6, "one two three", 4},
};

class MovedText : public ::testing::TestWithParam<Move> {};

TEST_P(MovedText, GoesWhereItWasLetGoAndStaysSelected)
{
    const Move& m = GetParam();
    TextBuffer page(QStringLiteral("one two three"));
    page.select(m.from, m.length);
    PageDrops::moveSelection(page, m.target);
    EXPECT_EQ(page.text(), QString::fromUtf8(m.expected));
    EXPECT_EQ(page.selStart(), m.selStart);
    EXPECT_EQ(page.selLength(), m.length);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovedText, ::testing::ValuesIn(kMoves));

// A line long enough to be held in pieces, with non-breaking spaces among
// its words, after a short line.
QString longPage()
{
    QString line;
    for (int i = 0; line.size() < 3 * PageEditor::kLongLine; ++i)
        line += QStringLiteral("word%1%2").arg(i).arg(i % 3 == 0 ? QChar(0x00A0) : QChar(' '));
    return QStringLiteral("<p>first</p>\n") + line + QStringLiteral("\nlast");
}

class PageWithJoins : public ::testing::TestWithParam<bool> {
protected:
    PageEditor editor{GetParam() ? "textnoscroll" : "textscroll", GetParam(), nullptr};
    const QString text = longPage();
    void SetUp() override
    {
        editor.resize(560, 340);
        editor.show();
        editor.setText(text);
        ASSERT_GT(editor.joinPlaces().size(), 4u);
    }
};

INSTANTIATE_TEST_SUITE_P(Controls, PageWithJoins, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "wraps" : "scrolls"; });

// Moved over joins, from across one to beyond others, either way: the page
// is what the plain buffer makes of the same move.
TEST_P(PageWithJoins, TextMovedOverJoinsLeavesNoJoinInTheText)
{
    const std::vector<int> joins = editor.joinPlaces();
    const struct {
        int from;
        int length;
        int target;
    } moves[] = {
        {joins[0] - 5, 12, joins[3] + 2},   // forward
        {joins[3] - 4, 30, joins[1] - 1},   // back
        {joins[2] - 9, 9, joins[2]},        // to the join its end stood at
        {joins[1] - 3, 6, 2},               // into the short line before
        {8, 20, joins[2] + 3},              // a line break into a piece
    };
    TextBuffer reference(text);
    for (const auto& m : moves) {
        editor.select(m.from, m.length);
        reference.select(m.from, m.length);
        PageDrops::moveSelection(editor, m.target);
        PageDrops::moveSelection(reference, m.target);
        ASSERT_EQ(editor.text(), reference.text()) << "moved from " << m.from << " to " << m.target;
        EXPECT_EQ(editor.selStart(), reference.selStart());
        EXPECT_EQ(editor.selText(), reference.selText());
        EXPECT_EQ(editor.pageSize(), reference.pageSize());
    }
}

// Copied across a join: no join among the characters, and the non-breaking
// spaces kept, as the page holds them.
TEST_P(PageWithJoins, CopiedTextIsThePagesOwn)
{
    const int join = editor.joinPlaces()[1];
    editor.select(join - 40, 80);
    QGuiApplication::clipboard()->clear();
    editor.copy();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, text.mid(join - 40, 80));
    EXPECT_TRUE(copied.contains(QChar(0x00A0)));
}

}  // namespace
