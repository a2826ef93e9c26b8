/*
 * Drives the link, mailto and label dialogs through the main window and checks the markup, caret,
 * undo state and stored URL history they leave behind. An answer is queued with whenModal, then
 * the dialog is opened by menu entry, shortcut or mouse; the answer fills the boxes and closes the
 * dialog before the checks run. Box contents last from one opening to the next within a test, so
 * the order of the steps matters.
 */
#include "core/settings/SettingsFile.h"
#include "gui/MainWindowFixture.h"
#include "gui/dialogs/FormHelpers.h"

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>

namespace {

using namespace form;

QStringList entries(QWidget* link)
{
    QStringList list;
    auto* history = in<QListWidget>(link, "List1");
    for (int i = 0; i < history->count(); ++i)
        list << history->item(i)->text();
    return list;
}

QStringList numbered(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("u%1").arg(i);
    return list;
}

class LinkDialogTest : public MainWindowTest {
protected:
    bool iniWritten() const { return QFile::exists(path("tglm.ini")); }
    // Opens the link dialog from its menu entry and runs `answer` in it.
    void link(std::function<void(QWidget*)> answer)
    {
        // The answer has to be queued before the trigger, because the trigger opens a modal dialog
        // and the lines after it run once that dialog has closed.
        answerLink(answer);
        action("linkto")->trigger();
    }
    void answerLink(std::function<void(QWidget*)> answer)
    {
        // The function is captured by value since it runs after answerLink has returned. A failed
        // ASSERT leaves just this lambda, so the answer is skipped when the wrong dialog comes up,
        // while the test itself carries on.
        whenModal([answer](QWidget* w) {
            ASSERT_EQ(w->objectName(), "Link");
            ASSERT_EQ(w->windowTitle(), "Insert Link");
            answer(w);
        });
    }
};

TEST_F(LinkDialogTest, SelectionBecomesTheLinkTextAndUndoBringsItBack)
{
    // Selects 9 characters from index 4, "home page". The opening tag is 14 characters long, so
    // the caret ends at 4 + 14 + 9 = 27.
    setPage("see home page now", 4, 9);
    QString shown;
    answerLink([&shown](QWidget* w) {
        shown = box(w, "Text1");
        QTest::keyClicks(in<QLineEdit>(w, "Text2"), "a.htm");
        okay(w);
    });
    QTest::keyClick(editor(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(shown, "home page");
    const QString linked = "see <A HREF=a.htm>home page</A> now";
    EXPECT_EQ(editor()->text(), linked);
    // Between the link text and "</A>".
    EXPECT_EQ(editor()->selStart(), 27);

    // Undo flips one step back and forth: after the first trigger the same action reads Redo, and
    // the second brings the link back. The ampersand is the menu mnemonic.
    action("undo")->trigger();
    EXPECT_EQ(editor()->text(), "see home page now");
    EXPECT_EQ(action("undo")->text().remove('&'), "Redo");
    action("undo")->trigger();
    EXPECT_EQ(editor()->text(), linked);
}

TEST_F(LinkDialogTest, EmptyBoxesInsertABareLinkAndLeaveTheHistoryAlone)
{
    // With nothing typed the address is written as a pair of quotes. That makes an opening tag of
    // 11 characters, so the caret goes from 1 to 12, between the tags.
    setPage("ab", 1);
    QStringList history;
    link([](QWidget* w) { okay(w); });
    EXPECT_EQ(editor()->text(), "a<A HREF=\"\"></A>b");
    EXPECT_EQ(editor()->selStart(), 12);
    link([&history](QWidget* w) {
        history = entries(w);
        in<QPushButton>(w, "Command2")->click();
    });
    EXPECT_EQ(history, QStringList());
    EXPECT_FALSE(iniWritten());
}

TEST_F(LinkDialogTest, SchemeButtonsReplaceOrPrefixAndCancelKeepsTheUrl)
{
    QStringList seen;
    link([&seen](QWidget* w) {
        auto* url = in<QLineEdit>(w, "Text2");
        url->setText("x");
        QTest::mouseClick(in<QPushButton>(w, "Command7"), Qt::RightButton);
        seen << url->text();
        QTest::mouseClick(in<QPushButton>(w, "Command7"), Qt::LeftButton);
        seen << url->text();
        // A prefix already there is not looked for.
        QTest::mouseClick(in<QPushButton>(w, "Command4"), Qt::MiddleButton);
        QTest::mouseClick(in<QPushButton>(w, "Command4"), Qt::RightButton);
        seen << url->text();
        QTest::keyClick(url, Qt::Key_Escape);
    });
    EXPECT_EQ(seen, QStringList({"ftp://x", "ftp://", "http://http://ftp://"}));
    EXPECT_EQ(editor()->text(), "");

    QString again;
    link([&again](QWidget* w) {
        again = box(w, "Text2");
        okay(w);
    });
    EXPECT_EQ(again, "http://http://ftp://");
    // Okay empties the URL box.
    link([&again](QWidget* w) {
        again = box(w, "Text2");
        in<QPushButton>(w, "Command2")->click();
    });
    EXPECT_EQ(again, "");
}

TEST_F(LinkDialogTest, BrowsePutsTheFileNameWithoutItsFolder)
{
    QDir().mkpath(path("site"));
    writeFile("site/page.html", "x");
    QStringList seen;
    link([this, &seen](QWidget* w) {
        // The file dialog opens from inside the link dialog, so its answer is queued here, within
        // the outer answer and before the click. Rejecting it must leave the typed text as it was.
        whenModal([&seen](QWidget* files) {
            auto* dialog = qobject_cast<QFileDialog*>(files);
            ASSERT_TRUE(dialog);
            seen << dialog->windowTitle() << dialog->nameFilters().join(";;");
            dialog->reject();
        });
        auto* url = in<QLineEdit>(w, "Text2");
        url->setText("kept");
        in<QPushButton>(w, "Command3")->click();
        seen << url->text();

        answerFileDialog(path("site/page.html"));
        in<QPushButton>(w, "Command3")->click();
        seen << url->text();
        in<QPushButton>(w, "Command2")->click();
    });
    EXPECT_EQ(seen, QStringList({"Link to...",
                                 "HTML files (*.htm *.html);;Text files (*.txt);;All files (*)",
                                 "kept", "page.html"}));
}

class FullHistory : public LinkDialogTest {
protected:
    // The ini file must be in place before the window loads its history; one written later in a
    // test body does not change the entries already in memory.
    void beforeStart() override
    {
        Settings s;
        s.urlHistory = numbered(25);
        writeFile("tglm.ini", writeSettings(s));
    }
    // Parses the file anew, so it shows what was saved and not what the running window holds.
    QStringList stored() const
    {
        Settings s;
        loadSettingsFile(path("tglm.ini"), s);
        return s.urlHistory;
    }
};

TEST_F(FullHistory, NewUrlGoesOnTopAndTheOldestDropsWithTheFileRewritten)
{
    QStringList before;
    link([&before](QWidget* w) {
        before = entries(w);
        in<QLineEdit>(w, "Text2")->setText("new.htm");
        okay(w);
    });
    EXPECT_EQ(before, numbered(25));
    // u1 to u24 move down one row under new.htm and u25 falls off, which keeps the length at 25.
    QStringList expected = numbered(24);
    expected.prepend("new.htm");
    EXPECT_EQ(stored(), expected);

    QStringList after;
    link([&after](QWidget* w) {
        after = entries(w);
        in<QPushButton>(w, "Command2")->click();
    });
    EXPECT_EQ(after, expected);
}

// The marker overwrites the file after the history was loaded, so the 25 entries live on in
// memory. Using u7 neither moves it to the top nor saves anything. U7 differs in case, so it
// counts as new, goes to row 0 and pushes u7 from row 6 to row 7.
TEST_F(FullHistory, ReusedUrlLeavesTheFileUntouchedButOtherCaseIsNew)
{
    // Whatever is in the file now must survive a link to a known URL.
    writeFile("tglm.ini", "marker");
    QStringList after;
    link([](QWidget* w) {
        in<QLineEdit>(w, "Text2")->setText("u7");
        okay(w);
    });
    EXPECT_EQ(editor()->text(), "<A HREF=u7></A>");
    EXPECT_EQ(readBytes(path("tglm.ini")), "marker");
    link([&after](QWidget* w) {
        after = entries(w);
        in<QLineEdit>(w, "Text2")->setText("U7");
        okay(w);
    });
    EXPECT_EQ(after, numbered(25));
    EXPECT_EQ(stored().value(0), "U7");
    EXPECT_EQ(stored().value(7), "u7");
}

TEST_F(FullHistory, ClickThenOkayAndDoubleClickGiveTheSameLink)
{
    // visualItemRect gives viewport coordinates, so the click has to be sent to the viewport and
    // not to the list widget.
    auto itemCentre = [](QWidget* w, int row) {
        auto* list = in<QListWidget>(w, "List1");
        return std::make_pair(list->viewport(), list->visualItemRect(list->item(row)).center());
    };
    QString clicked;
    link([&](QWidget* w) {
        const auto [viewport, at] = itemCentre(w, 2);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        clicked = box(w, "Text2");
        okay(w);
    });
    EXPECT_EQ(clicked, "u3");
    const QString once = editor()->text();
    EXPECT_EQ(once, "<A HREF=u3></A>");

    setPage("");
    link([&](QWidget* w) {
        const auto [viewport, at] = itemCentre(w, 2);
        // The first click of a double click, then the second.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    });
    EXPECT_EQ(editor()->text(), once);
    EXPECT_FALSE(find<QDialog>("Link")->isVisible());
}

class MailtoAndLabelTest : public MainWindowTest {};

TEST_F(MailtoAndLabelTest, MailToWrapsTheSelectionAndKeepsItsFields)
{
    // Selects "me". The anchor goes closest to it, then the italic tag, with Address outermost.
    setPage("write me", 6, 2);
    whenModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "mailto");
        in<QLineEdit>(w, "Text1")->setText("x");
        in<QCheckBox>(w, "Check1")->setChecked(true);
        in<QCheckBox>(w, "Check2")->setChecked(true);
        okay(w);
    });
    QTest::mouseClick(button("Command28"), Qt::RightButton);
    EXPECT_EQ(editor()->text(), "write <Address><I><A HREF=mailto:x>me</A></I></Address>");

    QStringList seen;
    // The second opening must find the values of the first, with the address selected. Unticking
    // Check2 then drops the Address tag while the italic one stays.
    whenModal([&seen](QWidget* w) {
        auto* address = in<QLineEdit>(w, "Text1");
        seen << address->selectedText() << in<QCheckBox>(w, "Check1")->text()
             << in<QCheckBox>(w, "Check2")->text();
        EXPECT_TRUE(in<QCheckBox>(w, "Check1")->isChecked());
        EXPECT_TRUE(in<QCheckBox>(w, "Check2")->isChecked());
        // Typing replaces the whole address.
        QTest::keyClicks(address, "y@z");
        in<QCheckBox>(w, "Check2")->setChecked(false);
        QTest::keyClick(address, Qt::Key_Return);
    });
    setPage("");
    action("email")->trigger();
    EXPECT_EQ(seen, QStringList({"x", "Italic", "Address tag"}));
    EXPECT_EQ(editor()->text(), "<I><A HREF=mailto:y@z></A></I>");
}

TEST_F(MailtoAndLabelTest, LabelGoesInAtTheCaretWithoutClosingTag)
{
    // The label tag is 10 characters long, so the caret moves from 1 to 11, right behind it. The
    // last insertion starts there, which puts the two tags side by side.
    setPage("ab", 1);
    whenModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "lab");
        ASSERT_EQ(w->windowTitle(), "Insert Label");
        QTest::keyClicks(in<QLineEdit>(w, "Text1"), "top");
        okay(w);
    });
    QTest::keyClick(editor(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), "a<A ID=top>b");
    EXPECT_EQ(editor()->selStart(), 11);

    // Escape inserts nothing; the name stays, selected, for Enter to take.
    QString selected;
    whenModal([](QWidget* w) { QTest::keyClick(in<QLineEdit>(w, "Text1"), Qt::Key_Escape); });
    action("labelinsert")->trigger();
    EXPECT_EQ(editor()->text(), "a<A ID=top>b");
    whenModal([&selected](QWidget* w) {
        auto* name = in<QLineEdit>(w, "Text1");
        selected = name->selectedText();
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(button("Command27"), Qt::RightButton);
    EXPECT_EQ(selected, "top");
    EXPECT_EQ(editor()->text(), "a<A ID=top><A ID=top>b");
}

}  // namespace
