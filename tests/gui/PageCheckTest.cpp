// Document > Check Page through the real window: the rows tidy's findings
// make, and Enter on a row putting the caret at the fault.
#include "MainWindowFixture.h"
#include "core/text/LinePlaces.h"
#include "support/CheckPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class PageCheckTest : public MainWindowTest {
protected:
    QWidget* checkWindow() const { return find<QWidget>(QStringLiteral("pagecheck")); }
    QTreeView* rows() const { return find<QTreeView>(QStringLiteral("findings")); }
    int rowCount() const { return rows()->model()->rowCount(); }
    // What row `row` shows in column `column`.
    QString cell(int row, int column) const
    {
        return rows()->model()->index(row, column).data().toString();
    }
    QString note() const { return find<QLabel>(QStringLiteral("checknote"))->text(); }

    // Check Page, and the window once the check has ended.
    void checkPage()
    {
        action(QStringLiteral("checkpage"))->trigger();
        ASSERT_TRUE(checkWindow());
        waitForTheCheck();
    }
    // The check's settings set in the window as a person sets them, each
    // change checking the page again.
    void setOptions(const CheckOptions& options)
    {
        auto* doctype = find<QComboBox>(QStringLiteral("assumeddoctype"));
        while (doctype->currentIndex() != int(options.doctype)) {
            QTest::keyClick(doctype, doctype->currentIndex() < int(options.doctype) ? Qt::Key_Down : Qt::Key_Up);
            waitForTheCheck();
        }
        auto* access = find<QCheckBox>(QStringLiteral("accesschecks"));
        if (access->isChecked() != options.accessibility) {
            access->click();
            waitForTheCheck();
        }
    }
    void waitForTheCheck()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !find<QPushButton>(QStringLiteral("stopcheck"))->isEnabled(); }, 5000));
    }
    // The row whose message holds `message`, or -1.
    int rowWith(const char* message) const
    {
        for (int i = 0; i < rowCount(); ++i) {
            if (cell(i, 3).contains(QString::fromUtf8(message)))
                return i;
        }
        return -1;
    }
    // Enter on the row: the caret goes there and the page has the keyboard.
    void enterOn(int row)
    {
        rows()->setCurrentIndex(rows()->model()->index(row, 0));
        QTest::keyClick(rows(), Qt::Key_Return);
    }
};

TEST_F(PageCheckTest, EachFaultGetsARowAndEnterPutsTheCaretThere)
{
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.name);
        setPage(c.page);
        checkPage();
        setOptions(c.options);
        const int row = rowWith(c.message);
        ASSERT_GE(row, 0);
        EXPECT_EQ(cell(row, 0), QString::number(c.line));
        EXPECT_EQ(cell(row, 1), QString::number(c.column));
        EXPECT_EQ(cell(row, 2), kindName(c.kind));
        EXPECT_EQ(rows()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Kind"));
        enterOn(row);
        EXPECT_TRUE(editor()->text().mid(editor()->selStart()).startsWith(QString::fromUtf8(c.there)));
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == editor(); }, 2000));
    }
}

TEST_F(PageCheckTest, ASoundPageSaysSo)
{
    setPage(withBody("<p>Nothing <b>wrong</b> here.</p>"));
    checkPage();
    EXPECT_EQ(note(), QStringLiteral("No problems found."));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(checkWindow()->windowTitle(), QStringLiteral("Page check"));
}

TEST_F(PageCheckTest, TheRowsFollowThePageOnScreen)
{
    setPage(withBody("<p>a</b></p>"));
    checkPage();
    ASSERT_GE(rowWith("</b>"), 0);
    // Another page shown is checked at once: its rows, not the last page's.
    find<QScrollBar>(QStringLiteral("HScroll1"))->setValue(2);
    editor()->setText(withBody("<p>b</i></p>"));
    find<QScrollBar>(QStringLiteral("HScroll1"))->setValue(1);
    find<QScrollBar>(QStringLiteral("HScroll1"))->setValue(2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return rowWith("</i>") >= 0; }, 5000));
    EXPECT_EQ(rowWith("</b>"), -1);
    // Closed, the window checks nothing.
    checkWindow()->close();
    find<QScrollBar>(QStringLiteral("HScroll1"))->setValue(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("stopcheck"))->isEnabled());
    EXPECT_GE(rowWith("</i>"), 0);
}

// A long line is held in pieces in the page control: the row's line and
// column are the line as the person sees it, and the caret lands on the fault.
TEST_F(PageCheckTest, TheCaretLandsRightInALongLine)
{
    QString line = QStringLiteral("<p>");
    while (line.size() < 7000)
        line += QStringLiteral("lorem <b>ipsum</b> dolor ");
    const int column = int(line.size()) + 1;
    line += QStringLiteral("</i></p>");
    setPage(QStringLiteral("<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n") + line +
            QStringLiteral("\n</body></html>\n"));
    checkPage();
    const int row = rowWith("discarding unexpected </i>");
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, 0), QStringLiteral("3"));
    EXPECT_EQ(cell(row, 1), QString::number(column));
    enterOn(row);
    EXPECT_EQ(editor()->selStart(), placeOf(*editor(), 3, column));
    EXPECT_TRUE(editor()->text().mid(editor()->selStart()).startsWith(u"</i></p>"));
}

// Set in the window, kept in tglm.ini after the Colour Tags line, and shown
// again by the next editor.
TEST_F(PageCheckTest, ItsSettingsAreKept)
{
    setPage(withBody("<p>x</p>"));
    checkPage();
    EXPECT_EQ(find<QComboBox>(QStringLiteral("assumeddoctype"))->currentText(),
              QStringLiteral("HTML 4.01 Transitional"));
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("accesschecks"))->isChecked());
    setOptions({AssumedDoctype::Html5, true});
    QFile ini(path(QStringLiteral("tglm.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = ini.readAll().split('\n');
    ASSERT_GE(lines.size(), 85);
    EXPECT_EQ(lines[83], "1\r");
    EXPECT_EQ(lines[84], "#TRUE#\r");
    ini.close();

    window.reset();
    window = std::make_unique<MainWindow>();
    window->show();
    checkPage();
    EXPECT_EQ(find<QComboBox>(QStringLiteral("assumeddoctype"))->currentText(), QStringLiteral("HTML5"));
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("accesschecks"))->isChecked());
}

// Closed and opened again it stands where it stood, as large as it was.
TEST_F(PageCheckTest, KeepsItsPlaceAndSize)
{
    setPage(withBody("<p>a</b></p>"));
    checkPage();
    QWidget* w = checkWindow();
    w->move(w->pos() + QPoint(40, 30));
    w->resize(w->size() + QSize(50, 20));
    const QRect was = w->geometry();
    w->close();
    checkPage();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(checkWindow(), w);
    EXPECT_EQ(w->geometry(), was);
}

}  // namespace

namespace {

// A page above the size checked only on command: a note and a progress bar
// while it runs, and Stop drops what it would have found.
TEST_F(PageCheckTest, ALargePageSaysItMayTakeAMomentAndCanBeStopped)
{
    setPage(withBody("<p>a</b></p>"));
    checkPage();
    ASSERT_EQ(rowCount(), 1);

    QString page = withBody("<p>x</i></p>");
    const QString line = QStringLiteral("<p>lorem <b>ipsum</b> dolor sit amet</p>\n");
    page.reserve(int(kLargeCheckedPage) + 1000);
    // The size panel counts a line break twice.
    const qsizetype lineSize = line.size() + 1;
    for (qsizetype size = page.size() + page.count(u'\n'); size <= kLargeCheckedPage; size += lineSize)
        page += line;
    setPage(page);
    ASSERT_GT(editor()->pageSize(), kLargeCheckedPage);
    action(QStringLiteral("checkpage"))->trigger();
    EXPECT_EQ(note(), QStringLiteral("This page is large: the check may take a moment."));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("checkprogress"))->isVisible());
    auto* stop = find<QPushButton>(QStringLiteral("stopcheck"));
    ASSERT_TRUE(stop->isEnabled());
    stop->click();
    EXPECT_EQ(note(), QStringLiteral("The check was stopped."));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("checkprogress"))->isVisible());
    // The stopped check's findings (a stray </i>) never come: the rows stay.
    QTest::qWait(3000);
    ASSERT_EQ(rowCount(), 1);
    EXPECT_TRUE(cell(0, 3).contains(u"</b>"));

    // Changing a setting does not check a large page again on its own.
    setOptions({AssumedDoctype::Html5, false});
    EXPECT_EQ(note(), QStringLiteral("The check was stopped."));
}

}  // namespace
