#include "gui/MainWindowFixture.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

namespace {

const QString kParagraph = QString(QChar(QChar::ParagraphSeparator));

class LineReadout : public MainWindowTest {
protected:
    // The tool tip the page size panel shows when the pointer rests on it.
    QString sizeToolTip()
    {
        auto* panel = find<QLabel>("Rightstatus");
        const QPoint at = panel->rect().center();
        QHelpEvent ask(QEvent::ToolTip, at, panel->mapToGlobal(at));
        QApplication::sendEvent(panel, &ask);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
    }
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
    }
}

}  // namespace
