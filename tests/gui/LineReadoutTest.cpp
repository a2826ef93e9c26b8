#include "gui/MainWindowFixture.h"
#include "gui/dialogs/FormHelpers.h"
#include "support/CaseName.h"

#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>

namespace {

using namespace form;

const QString kParagraph = QString(QChar(QChar::ParagraphSeparator));

class LineReadout : public MainWindowTest {
protected:
    // The tool tip the page size panel shows when the pointer rests on it:
    // where the caret is, then how the page is kept.
    QString sizeToolTip() { return wholeToolTip().section(QLatin1Char('\n'), 0, 0); }
    QString wholeToolTip()
    {
        auto* panel = find<QLabel>("Rightstatus");
        const QPoint at = panel->rect().center();
        QHelpEvent ask(QEvent::ToolTip, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &ask);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
    }
    // "Go to Line..." answered with `typed` and Okay; what the label said.
    QString goToLine(const QString& typed)
    {
        QString said;
        whenModal([&](QWidget* w) {
            said = w->objectName() + ": " + panel(w, "Label1");
            in<QLineEdit>(w, "Text1")->setText(typed);
            okay(w);
        });
        action("gotoline")->trigger();
        return said;
    }
    // Where the keyboard goes when the window is active again.
    bool focusInPage() const { return window->focusWidget() == editor(); }
    void caretAt(int position, int selected = 0)
    {
        editor()->setSelStart(position);
        editor()->setSelLength(selected);
    }
};

TEST_F(LineReadout, ToolTipCountsBothKindsOfLineBreak)
{
    EXPECT_EQ(sizeToolTip(), "Line 1, column 1");  // the empty page
    editor()->setText("<ul>\n<li>one" + kParagraph + "<li>two\n</ul>");
    caretAt(0);
    EXPECT_EQ(sizeToolTip(), "Line 1, column 1");
    caretAt(12);  // after "<li>one", before the paragraph separator
    EXPECT_EQ(sizeToolTip(), "Line 2, column 8");
    caretAt(15);
    EXPECT_EQ(sizeToolTip(), "Line 3, column 3");
    // The caret is the end of the selection that moves.
    editor()->setSelStart(5);
    QTest::keyClick(editor(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(sizeToolTip(), "Line 3, column 1");
    // The panel still shows the page size.
    EXPECT_EQ(find<QLabel>("Rightstatus")->text(), QString::number(editor()->pageSize()));
}

TEST_F(LineReadout, ToolTipNamesThePagesEncodingAndLineEnding)
{
    EXPECT_EQ(wholeToolTip(), "Line 1, column 1\nUTF-8, LF");
    writeFile("j.html", "<meta charset=\"shift_jis\">\r\n\x93\xfa\x96\x7b\r\n");
    window->openFiles({path("j.html")});
    caretAt(27);
    EXPECT_EQ(wholeToolTip(), "Line 2, column 1\nShift_JIS, CR LF");
    // Each page its own.
    find<QScrollBar>("HScroll1")->setValue(2);
    EXPECT_EQ(wholeToolTip(), "Line 1, column 1\nUTF-8, LF");
}

// A line of 5000 characters, which the page holds in pieces.
class LongLineReadout : public LineReadout {
protected:
    const QString longLine = QString(5000, QLatin1Char('x'));
};

TEST_F(LongLineReadout, TheColumnCountsCharactersOfTheLineNotOfAPiece)
{
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapping" : "scrolling sideways");
        if (!wrap)
            action("wordwrap")->trigger();
        editor()->setText("<p>\n" + longLine + "\n</p>");
        ASSERT_GT(editor()->joinCount(), 1);
        caretAt(4 + 4321);
        EXPECT_EQ(sizeToolTip(), "Line 2, column 4322");
        caretAt(4 + 5000);
        EXPECT_EQ(sizeToolTip(), "Line 2, column 5001");

        EXPECT_EQ(goToLine("3"),
                  "gotoline: The caret is at line 2, column 5001 of 3 lines. Go to line:");
        EXPECT_EQ(editor()->selStart(), 4 + 5000 + 1);
        EXPECT_EQ(sizeToolTip(), "Line 3, column 1");
    }
}

struct GoCase {
    const char* name;
    const char* typed;
    int caret;  // -1: where it was, the selection kept
};

std::ostream& operator<<(std::ostream& os, const GoCase& c) { return os << c.name; }

const GoCase kGoCases[] = {
    {"line 0 goes to the first", "0", 0},
    {"a negative line goes to the first", "-3", 0},
    {"line 1", "1", 0},
    {"a line in the middle", " 2 ", 4},
    {"the last line", "4", 9},
    {"past the end goes to the last line", "5", 9},
    {"far past the end", "99999999999999", 9},
    {"an empty box moves nothing", "", -1},
    {"a box without a number moves nothing", "2a", -1},
};

class GoToLine : public LineReadout, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoToLine, MovesTheCaretToTheStartOfTheLineAndTheFocusToThePage)
{
    // "one", "two", an empty line and "last".
    editor()->setText("one\ntwo" + kParagraph + "\nlast");
    caretAt(5, 3);  // "wo" and the paragraph separator selected, the caret after them
    find<QLineEdit>("filetext")->setFocus();
    EXPECT_EQ(goToLine(QString::fromUtf8(GetParam().typed)),
              "gotoline: The caret is at line 3, column 1 of 4 lines. Go to line:");
    if (GetParam().caret < 0) {
        EXPECT_EQ(editor()->selStart(), 5);
        EXPECT_EQ(editor()->selLength(), 3);
    } else {
        EXPECT_EQ(editor()->selStart(), GetParam().caret);
        EXPECT_EQ(editor()->selLength(), 0);
    }
    EXPECT_TRUE(focusInPage());
}

INSTANTIATE_TEST_SUITE_P(Cases, GoToLine, ::testing::ValuesIn(kGoCases), caseName<GoCase>);

TEST_F(LineReadout, GoToLineOnAnEmptyPageAndCancel)
{
    EXPECT_EQ(goToLine("5"), "gotoline: The caret is at line 1, column 1 of 1 line. Go to line:");
    EXPECT_EQ(editor()->selStart(), 0);

    // Cancel moves nothing and gives the page the focus back too.
    editor()->setText("a\nb");
    caretAt(3);
    find<QLineEdit>("filetext")->setFocus();
    whenModal([](QWidget* w) {
        in<QLineEdit>(w, "Text1")->setText("1");
        QTest::mouseClick(in<QPushButton>(w, "Command2"), Qt::LeftButton);
    });
    // Ctrl+Shift+G, once the window has the keyboard.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    QTest::keyClick(editor(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->selStart(), 3);
    EXPECT_TRUE(focusInPage());
}

}  // namespace
