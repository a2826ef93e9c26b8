// Check as I Type through the real window: the underline under a fault just
// typed, gone when it is mended, the hint of a finding, and each page's own.
#include "MainWindowFixture.h"
#include "core/pages/PageCommands.h"
#include "support/CheckPages.h"

#include <QImage>
#include <QLabel>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class CheckAsIType : public MainWindowTest {
protected:
    void switchOn()
    {
        QAction* entry = action(QStringLiteral("checkasitype"));
        ASSERT_TRUE(entry);
        ASSERT_FALSE(entry->isChecked());  // off at first
        entry->trigger();
        ASSERT_TRUE(entry->isChecked());
    }
    // Waits past the pause and the check; true when a finding stands at `at`.
    bool markedAfterPause(int at)
    {
        QTest::qWait(600);
        return QTest::qWaitFor([&] { return editor()->findingAt(at) != nullptr; }, 2000);
    }
    QString hint() const { return find<QLabel>(QStringLiteral("leftstatus"))->text(); }
    // How many pixels of a warning's orange the page shows in the strip
    // under the four characters from `at`, as it is painted.
    int orangeUnder(int at)
    {
        const QImage shot = editor()->viewport()->grab().toImage();
        QTextCursor c(editor()->document());
        c.setPosition(at);
        const QRect from = editor()->cursorRect(c);
        c.setPosition(at + 4);
        const QRect to = editor()->cursorRect(c);
        int count = 0;
        for (int y = from.bottom() - 4; y <= from.bottom() + 4; ++y) {
            for (int x = from.left(); x < to.left(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                count += p.red() > 180 && p.green() > 80 && p.green() < 200 && p.blue() < 100;
            }
        }
        return count;
    }
};

TEST_F(CheckAsIType, UnderlinesAFaultAfterAPauseAndNotOnceItIsMended)
{
    setPage(withBody("<p>a </p>"));
    switchOn();
    const int at = int(editor()->text().indexOf(u"</p>"));
    editor()->setSelStart(at);
    QTest::keyClicks(editor(), QStringLiteral("</b>"));
    EXPECT_EQ(editor()->findingAt(at), nullptr);  // not while typing
    EXPECT_EQ(orangeUnder(at), 0);
    ASSERT_TRUE(markedAfterPause(at));
    EXPECT_TRUE(editor()->findingAt(at)->message.contains(u"discarding unexpected </b>"));
    EXPECT_EQ(editor()->findingAt(at)->length, 4);

    // The wavy line is painted there, and under nothing else on its line.
    EXPECT_GT(orangeUnder(at), 4);
    EXPECT_EQ(orangeUnder(at - 5), 0);
    editor()->setSelStart(at + 1);
    EXPECT_EQ(hint(), editor()->findingAt(at)->message);  // the caret rests on it
    // Its tags are shown as written, not read as markup.
    EXPECT_EQ(find<QLabel>(QStringLiteral("leftstatus"))->textFormat(), Qt::PlainText);
    editor()->setSelStart(0);
    EXPECT_EQ(hint(), QString());

    // Mended: the four characters go again.
    editor()->setSelStart(at + 4);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::qWait(800);
    EXPECT_EQ(editor()->findingAt(at), nullptr);
    EXPECT_EQ(orangeUnder(at), 0);
}

TEST_F(CheckAsIType, SwitchingPagesShowsThatPagesFindings)
{
    setPage(withBody("<p>a</b></p>"));
    const int first = int(editor()->text().indexOf(u"</b>"));
    window->pageCommands().switchPage(2);
    setPage(withBody("<p>x</p>\n<p>x &nbsp y</p>"));
    const int second = int(editor()->text().indexOf(u"&nbsp"));
    switchOn();
    ASSERT_TRUE(markedAfterPause(second));
    EXPECT_TRUE(editor()->findingAt(second)->message.contains(u"&nbsp"));
    window->pageCommands().switchPage(1);
    ASSERT_TRUE(markedAfterPause(first));
    EXPECT_TRUE(editor()->findingAt(first)->message.contains(u"</b>"));
    EXPECT_EQ(editor()->findingAt(second), nullptr);
}

TEST_F(CheckAsIType, OffItMarksNothingAndItIsKeptInTheSettings)
{
    setPage(withBody("<p>a</b></p>"));
    const int at = int(editor()->text().indexOf(u"</b>"));
    QTest::keyClick(editor(), Qt::Key_End);
    QTest::qWait(800);
    EXPECT_EQ(editor()->findingAt(at), nullptr);
    switchOn();
    ASSERT_TRUE(markedAfterPause(at));
    QFile ini(path(QStringLiteral("tglm.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = ini.readAll().split('\n');
    ASSERT_GE(lines.size(), 86);
    EXPECT_EQ(lines[85], "#TRUE#\r");
    action(QStringLiteral("checkasitype"))->trigger();
    EXPECT_EQ(editor()->findingAt(at), nullptr);
}

}  // namespace
