/*
 * Commands of the main window are run through menu actions, shortcuts, toolbar buttons and
 * dialogs, then judged by the page's text, the caret and which controls are enabled. The fixture
 * finds actions and widgets by object name, and setPage() gives a known text, caret and selection
 * to start from. A handler for a modal dialog is handed to whenModal() before the step that opens
 * the dialog, since that step does not return until the dialog is closed. Carets are counted in
 * characters from the start of the page.
 */
#include "gui/MainWindowFixture.h"

#include <QAccessible>
#include <QActionGroup>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QMenu>
#include <QSignalSpy>

namespace {

// One command, three ways in: its menu entry, its shortcut, its toolbar twin.
struct WayIn {
    const char* name;
    const char* item;
    const char* shortcut;
    const char* twin;
    const char* inserted;  // at the caret of an empty page
    // Where the caret must stand afterwards: between the tags of a pair, so 3 in "<B></B>", and
    // behind a lone tag, so 4 after "<Br>".
    int caret;
};

std::ostream& operator<<(std::ostream& os, const WayIn& w) { return os << w.name; }

const WayIn kWaysIn[] = {
    {"bold", "bold", "Ctrl+B", "Command18", "<B></B>", 3},
    {"code (a text-control key)", "code", "Ctrl+K", "Command24", "<Code></Code>", 6},
    {"paragraph (a text-control key)", "Paragraph", "Ctrl+Ins", "Command14", "<P></P>", 3},
    {"break (a text-control key)", "Breakinsert", "Shift+Ins", "Command16", "<Br>", 4},
    {"font size +3", "fontsz_5", "", "Command8", "<Font Size=+3></Font>", 14},
    {"centre", "centre", "Ctrl+R", "Command15", "<P align=center></P>", 16},
    {"list item", "listbullet", "Shift+F7", "Command17", "<Li>", 4},
    {"copyright", "copyright", "Shift+F9", "", "&copy;", 6},
    {"head", "head", "Ctrl+Shift+F11", "", "<Head></Head>", 6},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one MainWindowTest already has.
class WaysInTest : public MainWindowTest, public ::testing::WithParamInterface<WayIn> {};

TEST_P(WaysInTest, MenuShortcutAndTwinInsertTheSame)
{
    const WayIn& w = GetParam();

    // Each way in starts from an empty page again; otherwise its tags would land inside those of
    // the way before.
    setPage("");
    action(w.item)->trigger();
    EXPECT_EQ(editor()->text(), w.inserted);
    EXPECT_EQ(editor()->selStart(), w.caret);

    if (*w.shortcut) {
        setPage("");
        const QKeySequence seq(w.shortcut);
        // Only the first key combination of the sequence is sent, so a shortcut of several strokes
        // in the table would not be tested whole.
        QTest::keyClick(editor(), seq[0].key(), seq[0].keyboardModifiers());
        EXPECT_EQ(editor()->text(), w.inserted) << "by " << w.shortcut;
        EXPECT_EQ(editor()->selStart(), w.caret);
    }
    if (*w.twin) {
        setPage("");
        QTest::mouseClick(button(w.twin), Qt::LeftButton);
        EXPECT_EQ(editor()->text(), w.inserted) << "by " << w.twin;
        EXPECT_EQ(editor()->selStart(), w.caret);
        // The click must leave the focus in the editor, so that typing goes on at the new caret.
        EXPECT_TRUE(editor()->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, WaysInTest, ::testing::ValuesIn(kWaysIn));

// A command has one action: its toolbar button shows that action's state and
// runs it, whatever sets the state, and keeps a caption of its own.
TEST_F(MainWindowTest, ToolbarButtonsShowAndTriggerTheirCommandsAction)
{
    for (const CommandRow& c : commandTable()) {
        // A row without a parent menu is a toolbar-only command, whose button bears the item's own
        // name; a menu command names its button in twin.
        const QString name = c.parent.isEmpty() ? c.item : c.twin;
        // Commands with no button on the toolbar have nothing to compare.
        if (name.isEmpty() || !button(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        QAction* a = action(c.item);
        ASSERT_TRUE(a);
        // A toolbar-only command's action sits in no menu.
        EXPECT_EQ(qobject_cast<QMenu*>(a->parent()) != nullptr, !c.parent.isEmpty());
        QPushButton* b = button(name);
        const bool was = a->isEnabled();
        // Only the action is switched, never the button, so the button can change only by
        // following it. Switching there and back checks both directions and leaves the state as it
        // was found.
        a->setEnabled(!was);
        EXPECT_EQ(b->isEnabled(), !was);
        a->setEnabled(was);
        EXPECT_EQ(b->isEnabled(), was);
    }

    setPage("");
    QSignalSpy bold(action("bold"), &QAction::triggered);
    QTest::mouseClick(button("Command18"), Qt::LeftButton);
    // Exactly one: a button wired both to the action and to a handler of its own would count or
    // insert twice.
    EXPECT_EQ(bold.count(), 1);
    QSignalSpy label(action("Command27"), &QAction::triggered);
    QTest::mouseClick(button("Command27"), Qt::LeftButton);
    EXPECT_EQ(label.count(), 1);
    // The page is not cleared between the two clicks, so the label lands at caret 3, where bold
    // left it between its tags.
    EXPECT_EQ(editor()->text(), "<B><A Name=></B>");

    // Undo's entry says Redo after an undo; its button still says Undo.
    QTest::keyClick(editor(), Qt::Key_U, Qt::ControlModifier);
    // The ampersand marks the menu's mnemonic letter and is no part of the caption compared.
    ASSERT_EQ(action("undo")->text().remove('&'), "Redo");
    EXPECT_EQ(button("SSCommand3")->text(), "Undo");
    EXPECT_TRUE(button("SSCommand3")->isEnabled());
}

TEST_F(MainWindowTest, TypedTextIsWrappedThroughTheMenu)
{
    QTest::keyClicks(editor(), "say word");
    editor()->setSelStart(4);
    editor()->setSelLength(4);
    action("bold")->trigger();
    EXPECT_EQ(editor()->text(), "say <B>word</B>");
    // The wrapped word starts at 4 and "<B>word</B>" is 11 characters long, which puts the caret
    // at 15 with nothing selected.
    EXPECT_EQ(editor()->selStart(), 15);
    EXPECT_EQ(editor()->selLength(), 0);
    // Typing goes on after the right tag.
    QTest::keyClicks(editor(), "!");
    EXPECT_EQ(editor()->text(), "say <B>word</B>!");
}

TEST_F(MainWindowTest, MouseButtonButtonsInsertOnTheLeftButtonOnly)
{
    setPage("");
    QTest::mouseClick(button("Command4"), Qt::LeftButton);
    EXPECT_EQ(editor()->text(), "<H3></H3>");
    EXPECT_EQ(editor()->selStart(), 4);

    // Other buttons open the element's dialog instead; cancelled, it inserts nothing.
    setPage("");
    QStringList opened;
    // Notes which dialog came up, then closes it through its cancel button; without the click the
    // test would hang in the dialog.
    auto cancel = [&opened](QWidget* w) {
        opened << w->objectName();
        w->findChild<QPushButton*>("Command2")->click();
    };
    whenModal(cancel);
    QTest::mouseClick(button("Command4"), Qt::RightButton);
    // Handed over again for the second dialog, as each call serves one opening.
    whenModal(cancel);
    QTest::mouseClick(button("Command27"), Qt::MiddleButton);
    EXPECT_EQ(opened, QStringList({"heading", "lab"}));
    EXPECT_EQ(editor()->text(), "");

    // A press on the button released elsewhere does nothing.
    QTest::mousePress(button("Command30"), Qt::LeftButton);
    // The point (-5, -5) lies outside the button, above and left of its corner.
    QTest::mouseRelease(button("Command30"), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(editor()->text(), "");

    QTest::mouseClick(button("Command27"), Qt::LeftButton);
    EXPECT_EQ(editor()->text(), "<A Name=>");
    // Position 8 is just before the closing bracket, where the label's name is typed.
    EXPECT_EQ(editor()->selStart(), 8);
}

// What an assistive tool does to press a button; the press lands a moment later.
void pressAccessibly(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    // ASSERT_TRUE needs a function returning void and leaves only this helper: the calling test
    // goes on after a failure.
    ASSERT_TRUE(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Buttons that act on the released mouse button, pressed without a mouse:
// each press acts once, as a left release.
TEST_F(MainWindowTest, ReleaseButtonsPressedWithoutAMouseActAsTheLeftButton)
{
    setPage("");
    button("Command4")->click();
    EXPECT_EQ(editor()->text(), "<H3></H3>");

    setPage("");
    pressAccessibly(button("Command27"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !editor()->text().isEmpty(); }));
    // The wait ends at the first insertion. Handling the events still queued gives a second,
    // unwanted one the chance to show up in the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor()->text(), "<A Name=>");

    // The find button acts on the press: without a text to find, Find Next asks for one.
    QString opened;
    whenModal([&opened](QWidget* w) {
        opened = w->objectName();
        w->findChild<QPushButton*>("Command2")->click();
    });
    button("SSCommand5")->click();
    EXPECT_EQ(opened, "findform");

    // The scheme buttons of the link dialog: Space, click() and the assistive press.
    QStringList urls;
    whenModal([&urls](QWidget* w) {
        auto* url = w->findChild<QLineEdit*>("Text2");
        auto* ftp = w->findChild<QPushButton*>("Command7");
        // Tab goes from the URL box along the schemes: http, gopher, news, ftp.
        url->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), ftp);
        QTest::keyClick(w->windowHandle(), Qt::Key_Space);
        urls << url->text();
        w->findChild<QPushButton*>("Command4")->click();
        urls << url->text();
        // Emptied first, because the wait below takes any text in the box as the sign that the
        // delayed press has landed.
        url->clear();
        pressAccessibly(w->findChild<QPushButton*>("Command5"));
        EXPECT_TRUE(QTest::qWaitFor([url] { return !url->text().isEmpty(); }));
        QCoreApplication::processEvents();
        urls << url->text();
        w->findChild<QPushButton*>("Command2")->click();
    });
    action("linkto")->trigger();
    EXPECT_EQ(urls, QStringList({"ftp://", "http://", "gopher://"}));
}

TEST_F(MainWindowTest, SelectionSwitchesCaretCommandsOff)
{
    setPage("some text");
    auto* symbol = find<QMenu>("menusymbol");
    const QStringList caretOnly = {"Breakinsert", "listbullet", "Isindex", "insertdate",
                                   "inserttime"};
    const QStringList caretButtons = {"Command16", "Command17", "Command27", "Command29",
                                      "Command30"};
    // Selected first, then not: the second round shows that the commands come back once the
    // selection is gone.
    for (bool selected : {true, false}) {
        editor()->setSelStart(0);
        editor()->setSelLength(selected ? 4 : 0);
        EXPECT_EQ(symbol->menuAction()->isEnabled(), !selected);
        EXPECT_EQ(find<QCheckBox>("lefttag")->isEnabled(), !selected);
        EXPECT_EQ(find<QCheckBox>("righttag")->isEnabled(), !selected);
        for (const QString& item : caretOnly)
            EXPECT_EQ(action(item)->isEnabled(), !selected) << item.toStdString();
        for (const QString& b : caretButtons)
            EXPECT_EQ(button(b)->isEnabled(), !selected) << b.toStdString();
        // Bold stays on in both rounds, since it can wrap a selection as well as insert at a
        // caret.
        EXPECT_TRUE(action("bold")->isEnabled());
    }
}

TEST_F(MainWindowTest, SelectingByKeyboardUpdatesTheCommands)
{
    QTest::keyClicks(editor(), "abc");
    // Shift+Left selects the "c"; the plain Right below drops the selection again. Neither goes
    // through setSelStart() or setSelLength(), so the commands must follow the editor's own
    // changes.
    QTest::keyClick(editor(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_FALSE(action("Isindex")->isEnabled());
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_TRUE(action("Isindex")->isEnabled());
}

TEST_F(MainWindowTest, RepeatLastTagFollowsTheSelectionAfterALoneTag)
{
    setPage("some text", 9);
    QTest::mouseClick(button("Command30"), Qt::LeftButton);
    ASSERT_EQ(editor()->text(), "some text<Hr>");
    EXPECT_TRUE(action("repeattag")->isEnabled());

    editor()->setSelStart(0);
    editor()->setSelLength(4);
    // A lone tag such as "<Hr>" has no second half to put behind a selection, so repeating it is
    // offered only at a caret.
    EXPECT_FALSE(action("repeattag")->isEnabled());
    EXPECT_FALSE(button("SSCommand4")->isEnabled());
    editor()->setSelLength(0);
    EXPECT_TRUE(action("repeattag")->isEnabled());
    EXPECT_TRUE(button("SSCommand4")->isEnabled());

    QTest::keyClick(editor(), Qt::Key_F8);
    EXPECT_EQ(editor()->text(), "<Hr>some text<Hr>");

    // After a pair it stays offered on a selection and wraps it.
    setPage("ab");
    action("italic")->trigger();
    // Italic put "<I></I>" in front of the text, 7 characters, so "ab" now starts at 7.
    editor()->setSelStart(7);
    editor()->setSelLength(2);
    EXPECT_TRUE(action("repeattag")->isEnabled());
    QTest::mouseClick(button("SSCommand4"), Qt::LeftButton);
    EXPECT_EQ(editor()->text(), "<I></I><I>ab</I>");
}

TEST_F(MainWindowTest, LeftAndRightBoxesShapeTheInsertion)
{
    auto* left = find<QCheckBox>("lefttag");
    auto* right = find<QCheckBox>("righttag");
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_FALSE(right->isChecked());
    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_FALSE(left->isChecked());
    // Unticking the left box while the right one is off ticks the right one again, so an insertion
    // still has a tag to write.
    EXPECT_TRUE(right->isChecked());

    setPage("");
    action("bold")->trigger();
    EXPECT_EQ(editor()->text(), "</B>");
    // With only the closing tag inserted, the caret stays in front of it, where the text belongs.
    EXPECT_EQ(editor()->selStart(), 0);
}

TEST_F(MainWindowTest, UndoAndRedoThroughMenuShortcutAndButton)
{
    setPage("x", 0, 1);
    action("bold")->trigger();
    EXPECT_TRUE(action("undo")->isEnabled());
    EXPECT_TRUE(button("SSCommand3")->isEnabled());

    QTest::keyClick(editor(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), "x");
    EXPECT_EQ(action("undo")->text().remove('&'), "Redo");

    // The same button now redoes, because it runs the shared action, which turned into Redo after
    // the undo.
    QTest::mouseClick(button("SSCommand3"), Qt::LeftButton);
    EXPECT_EQ(editor()->text(), "<B>x</B>");
    EXPECT_EQ(action("undo")->text().remove('&'), "Undo");

    action("undo")->trigger();
    EXPECT_EQ(editor()->text(), "x");
}

TEST_F(MainWindowTest, BulletShapeTicksAndListItem)
{
    // An either-or choice: the four shapes are one exclusive group (shown as such).
    QActionGroup* shapes = action("shape_1")->actionGroup();
    ASSERT_TRUE(shapes);
    EXPECT_TRUE(shapes->isExclusive());
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(action(QStringLiteral("shape_%1").arg(i))->actionGroup(), shapes);
    // Ticking one shape must untick the other three, which the loop below checks by expecting a
    // tick at 4 alone.
    action("shape_4")->trigger();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(action(QStringLiteral("shape_%1").arg(i))->isChecked(), i == 4);
    // Choosing the ticked entry again keeps it ticked.
    action("shape_4")->trigger();
    EXPECT_TRUE(action("shape_4")->isChecked());
    setPage("");
    QTest::mouseClick(button("Command17"), Qt::LeftButton);
    // The ticked shape decides the type written into the list item.
    EXPECT_EQ(editor()->text(), "<Li type=Disc>");
}

}  // namespace
