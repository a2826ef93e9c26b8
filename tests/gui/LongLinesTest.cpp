// A long line is held in pieces joined invisibly: nothing the page view hands
// out, and nothing a key or a command does, may show a join.
#include "MainWindowFixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Letters and digits (and the two other characters of base64) without a
// blank: joins fall anywhere, inside words.
QString run(int length, int seed = 0, bool base64 = true)
{
    const QString chars = base64 ? QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
                                 : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString s;
    s.reserve(length);
    for (int i = 0; i < length; ++i)
        s += chars.at((i * 7 + seed + i / 64) % chars.size());
    return s;
}

// Words and tags with blanks, no line break.
QString words(int length)
{
    static const QStringList pieces = {"lorem ", "<b>ipsum</b> ", "dolor, ", "sit ", "amet "};
    QString s;
    for (int i = 0; s.size() < length; ++i)
        s += pieces.at(i % pieces.size());
    s.truncate(length);
    return s;
}

struct Control {
    const char* name;
    bool wrap;
};
const Control kControls[] = {{"textscroll", false}, {"textnoscroll", true}};
void PrintTo(const Control& c, std::ostream* os) { *os << c.name; }

class LongLine : public ::testing::TestWithParam<Control> {
protected:
    PageEditor editor{GetParam().name, GetParam().wrap, nullptr};
    void SetUp() override
    {
        editor.resize(560, 340);
        editor.show();
    }
    // The first join inside the text, far enough from both ends.
    int someJoin()
    {
        const std::vector<int> places = editor.joinPlaces();
        EXPECT_GT(places.size(), 2u);
        return places.empty() ? 0 : places[places.size() / 2];
    }
    void expectPage(const QString& text)
    {
        EXPECT_EQ(editor.length(), text.size());
        EXPECT_EQ(editor.text(), text);
        EXPECT_EQ(editor.pageSize(), text.size() + text.count('\n'));
        QString pieces;
        editor.forEachPiece([&](QStringView p) { pieces += p; });
        pieces.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        EXPECT_EQ(pieces, text);
    }
};

INSTANTIATE_TEST_SUITE_P(Controls, LongLine, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

// A line of exactly the long-line length is one block; one more character
// typed makes it pieces, and one taken away makes it whole again.
TEST_P(LongLine, IsCutPastTheLongLineLengthAndJoinedBackBelowIt)
{
    const QString line = run(PageEditor::kLongLine);
    editor.setText(line + "\nshort");
    EXPECT_EQ(editor.joinCount(), 0);
    EXPECT_EQ(editor.document()->blockCount(), 2);

    editor.setSelStart(100);
    QTest::keyClick(&editor, Qt::Key_Q);
    EXPECT_GT(editor.joinCount(), 0);
    QString grown = line;
    grown.insert(100, 'q');
    expectPage(grown + "\nshort");
    EXPECT_EQ(editor.selStart(), 101);

    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.joinCount(), 0);
    expectPage(line + "\nshort");
    EXPECT_EQ(editor.document()->blockCount(), 2);
}

// Each key at a join acts as it would inside a line.
struct KeyAtJoin {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int removedBefore;  // characters taken out before the caret
    int removedAfter;
    int caretMove;      // where the caret goes from the join
    int selected;       // the selection it leaves
};
const KeyAtJoin kKeys[] = {
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 1, 0, -1, 0},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, 0, 1, 0, 0},
    {"Left", Qt::Key_Left, Qt::NoModifier, 0, 0, -1, 0},
    {"Right", Qt::Key_Right, Qt::NoModifier, 0, 0, 1, 0},
    {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, 0, 0, -1, 1},
    {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, 0, 0, 0, 1},
};

TEST_P(LongLine, KeysAtAJoinActAsInsideALine)
{
    const QString line = run(5000);
    for (const KeyAtJoin& k : kKeys) {
        SCOPED_TRACE(k.name);
        editor.setText(line);
        const int join = someJoin();
        // At the join from either side: the caret set there, and the caret
        // brought there by a key from the piece before.
        for (const bool fromBefore : {false, true}) {
            editor.setText(line);
            editor.setSelStart(fromBefore ? join - 1 : join);
            if (fromBefore)
                QTest::keyClick(&editor, Qt::Key_Right);
            ASSERT_EQ(editor.selStart(), join);
            QTest::keyClick(&editor, k.key, k.modifiers);
            QString expected = line;
            expected.remove(join - k.removedBefore, k.removedBefore + k.removedAfter);
            expectPage(expected);
            EXPECT_EQ(editor.selStart(), join + k.caretMove);
            EXPECT_EQ(editor.selLength(), k.selected);
        }
    }
}

// A piece emptied by deleting its text (where the control wraps it stays
// until the rows are next put in shape) is passed over like any join.
TEST_P(LongLine, KeysPassAnEmptiedPiece)
{
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        QString text = run(9000);
        editor.setText(text);
        const std::vector<int> places = editor.joinPlaces();
        ASSERT_GT(places.size(), 4u);
        const int from = places[2];
        const int to = places[3];
        editor.select(from, to - from);
        editor.setSelText(QString());
        text.remove(from, to - from);
        expectPage(text);
        QTest::keyClick(&editor, key);
        text.remove(key == Qt::Key_Backspace ? from - 1 : from, 1);
        expectPage(text);
    }
}

// In a line with blanks, Ctrl+Right and Ctrl+Left stop where the words are,
// not at the joins; double-clicking a word that a join splits selects it whole.
TEST_P(LongLine, WordsSplitByAJoinAreWholeWords)
{
    const QString line = run(5000, 0, false);
    editor.setText(words(3000) + line);
    editor.setSelStart(3000);
    QTest::keyClick(&editor, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(editor.selStart(), 3000 + line.size());

    const int join = someJoin();
    ASSERT_GT(join, 3000);
    editor.setSelStart(join + 2);
    editor.ensureCursorVisible();
    editor.repaint();
    const QRect caret = editor.cursorRect();
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, caret.center());
    EXPECT_EQ(editor.selStart(), 3000);
    EXPECT_EQ(editor.selLength(), line.size());
}

TEST_P(LongLine, SelectionsAndEditsAcrossJoinsSeeTheTextOnly)
{
    QString text = words(9000) + "\n" + run(4000);
    editor.setText(text);
    const std::vector<int> places = editor.joinPlaces();
    ASSERT_GT(places.size(), 4u);
    // Across several joins, from inside a piece to inside another.
    const int from = places[1] - 7;
    const int to = places[3] + 5;
    editor.select(from, to - from);
    EXPECT_EQ(editor.selStart(), from);
    EXPECT_EQ(editor.selText(), text.mid(from, to - from));

    // A selection large enough to be read from the document's storage, from
    // inside a piece, over line breaks and joins, to inside another piece.
    const QString large = text + "\n" + words(70000) + "\n" + run(3000);
    editor.setText(large);
    const int bigFrom = editor.joinPlaces()[1] - 7;
    const int bigTo = editor.joinPlaces().back() + 5;
    editor.select(bigFrom, bigTo - bigFrom);
    EXPECT_EQ(editor.selText(), large.mid(bigFrom, bigTo - bigFrom));
    editor.setText(text);
    editor.select(from, to - from);

    editor.setSelText("<i>\nX");
    text.replace(from, to - from, "<i>\nX");
    expectPage(text);
    EXPECT_EQ(editor.selStart(), from + 5);

    // Typed over a selection that ends at a join, and deleted across one.
    const int join = editor.joinPlaces().back();
    editor.select(join - 3, 3);
    QTest::keyClicks(&editor, "ab");
    text.replace(join - 3, 3, "ab");
    expectPage(text);
    editor.select(join - 10, 20);
    QTest::keyClick(&editor, Qt::Key_Delete);
    text.remove(join - 10, 20);
    expectPage(text);
}

TEST_P(LongLine, FindSeesWordsThatAJoinSplits)
{
    QString text = run(5000, 0, false);
    editor.setText(text);
    const int join = someJoin();
    // Blanks written into the page around the join, so that a whole word
    // spans it and another ends at it.
    for (const int at : {join - 50, join + 50, join - 8, join}) {
        editor.select(at, 1);
        editor.setSelText(" ");
        text[at] = ' ';
    }
    const std::vector<int> places = editor.joinPlaces();
    ASSERT_NE(std::find(places.begin(), places.end(), join), places.end())
        << "the join moved: the case no longer tries it";
    const QString spanning = text.mid(join + 1, 49);
    const QString ending = text.mid(join - 7, 7);

    EXPECT_EQ(editor.find(spanning, 0, -1, SearchOption::WholeWord), join + 1);
    EXPECT_EQ(editor.selText(), spanning);
    EXPECT_EQ(editor.find(ending, 0, -1, SearchOption::WholeWord | SearchOption::MatchCase),
              join - 7);
    EXPECT_EQ(editor.find(ending.toLower(), 0, -1, SearchOption::WholeWord), join - 7);
    // Part of the word that spans the join is found, but not as a whole word.
    const QString part = text.mid(join - 3, 6);
    EXPECT_EQ(editor.find(part, join - 20, -1, SearchOption::MatchCase), join - 3);
    EXPECT_EQ(editor.find(part, join - 20, -1, SearchOption::MatchCase | SearchOption::WholeWord), -1);
    EXPECT_EQ(editor.find(text.mid(join - 100, 200), 0, -1, SearchOption::MatchCase), join - 100);
}

// A control that wraps shows a long line as any wrapped line: each piece on
// screen is one row, and the rows are full.
TEST(LongLineOnScreen, EachPieceOnScreenIsOneFullRow)
{
    PageEditor editor("textnoscroll", true, nullptr);
    editor.resize(560, 340);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.setText(words(200000));
    QCoreApplication::processEvents();
    editor.repaint();
    int rows = 0;
    const QTextBlock top = editor.cursorForPosition(QPoint(2, 2)).block();
    for (QTextBlock b = top; b.isValid() && rows < 10; b = b.next(), ++rows) {
        ASSERT_EQ(b.layout()->lineCount(), 1) << "piece " << rows << ": " << qPrintable(b.text());
        // Full: the next piece's first word would not have fitted.
        const QString next = b.next().text().section(' ', 0, 0);
        const QFontMetricsF metrics(editor.font());
        EXPECT_GT(metrics.horizontalAdvance(b.text() + next), editor.viewport()->width() * 0.85)
            << "piece " << rows;
    }
    EXPECT_EQ(rows, 10);
}

}  // namespace

// Through the window: the tag commands, undo, a page switch and Save.
namespace {

TEST_F(MainWindowTest, TagsUndoSwitchAndSaveKeepALongLineExact)
{
    const QByteArray bytes = (run(300000) + "\r\n" + words(500000) + "\r\nend").toUtf8();
    writeFile("long.html", bytes);
    answerFileDialog(path("long.html"));
    action("Open")->trigger();
    const QString text = editor()->text();
    ASSERT_EQ(text, QString::fromUtf8(bytes).replace("\r\n", "\n"));
    ASSERT_GT(editor()->joinCount(), 100);
    // The size shown counts each line break twice and no join.
    EXPECT_EQ(find<QLabel>("Rightstatus")->text(), QString::number(text.size() + 2));

    // Bold around a selection from one piece into another.
    const std::vector<int> places = editor()->joinPlaces();
    const int from = places[10] - 5;
    const int to = places[12] + 5;
    editor()->select(from, to - from);
    action("bold")->trigger();
    QString bold = text;
    bold.insert(to, "</B>").insert(from, "<B>");
    EXPECT_EQ(editor()->text(), bold);
    action("undo")->trigger();
    EXPECT_EQ(editor()->text(), text);
    action("undo")->trigger();  // now Redo
    EXPECT_EQ(editor()->text(), bold);
    action("undo")->trigger();
    EXPECT_EQ(editor()->text(), text);

    // Away to page 2 and back, then saved: the file as it was.
    auto* pages = find<QScrollBar>("HScroll1");
    pages->setValue(2);
    pages->setValue(1);
    EXPECT_EQ(editor()->text(), text);
    action("save")->trigger();
    EXPECT_EQ(readBytes(path("long.html")), bytes);
}

}  // namespace
