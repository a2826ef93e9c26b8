/*
 * Checks the main window as it stands right after start, using the real window that the fixture
 * builds and shows before a test body runs. Expected values come partly from literals and partly
 * from the program's own tables, which are walked row by row and matched to widgets and actions by
 * object name. A row added to a table is therefore tested without a change here, while a renamed
 * control fails its lookup. The tests only read the window, so they depend on no order among
 * themselves.
 */
#include "core/commands/CommandTable.h"
#include "gui/MainWindowFixture.h"
#include "gui/window/Toolbar.h"

#include <QCheckBox>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>

namespace {

// Takes the caption by value because remove() edits the string in place; "&Undo" comes back as
// "Undo".
QString plain(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

TEST_F(MainWindowTest, StartsWithTheWrappingPageAndUndoUnavailable)
{
    EXPECT_EQ(window->objectName(), "Main");
    EXPECT_EQ(window->windowTitle(), "Tagloom");
    auto* noScroll = find<PageEditor>("textnoscroll");
    auto* scroll = find<PageEditor>("textscroll");
    ASSERT_TRUE(noScroll && scroll);
    EXPECT_EQ(editor(), noScroll);
    EXPECT_TRUE(noScroll->isVisible());
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_EQ(noScroll->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(scroll->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Both page controls fill the same place, so switching between them must not shift the page.
    EXPECT_EQ(noScroll->geometry(), scroll->geometry());
    EXPECT_TRUE(noScroll->text().isEmpty());

    EXPECT_FALSE(action("undo")->isEnabled());
    EXPECT_EQ(plain(action("undo")->text()), "Undo");
    EXPECT_FALSE(button("SSCommand3")->isEnabled());
    EXPECT_TRUE(button("SSCommand4")->isEnabled());
    EXPECT_TRUE(find<QCheckBox>("lefttag")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("righttag")->isChecked());
    EXPECT_TRUE(action("shape_1")->isChecked());
    EXPECT_EQ(window->workDirectory(), workDir());
}

TEST_F(MainWindowTest, MenuBarStandsInOrder)
{
    QStringList names;
    for (QAction* a : window->menuBar()->actions()) {
        // Menus are compared by object name, not by caption; a bar entry without a menu is left
        // out.
        if (a->menu())
            names.append(a->menu()->objectName());
    }
    QStringList expected;
    for (const MenuRow& m : menuBarTable())
        expected.append(m.item);
    EXPECT_EQ(names, expected);
    for (const char* shown : {"edit", "Document", "Format", "Style", "Effects", "menusymbol"}) {
        auto* menu = find<QMenu>(shown);
        ASSERT_TRUE(menu) << shown;
        EXPECT_TRUE(menu->menuAction()->isVisible()) << shown;
    }
}

TEST_F(MainWindowTest, EveryEntryAndButtonOfTheTableIsThereByName)
{
    for (const CommandRow& c : commandTable()) {
        SCOPED_TRACE(c.item.toStdString());
        if (c.action == CommandAction::Separator)
            continue;
        // An empty parent marks a row that is a toolbar button of its own, so no menu is looked up
        // for it.
        if (c.parent.isEmpty()) {
            QPushButton* b = button(c.item);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->text(), c.caption);
            continue;
        }
        auto* parent = find<QMenu>(c.parent);
        ASSERT_TRUE(parent);
        if (c.action == CommandAction::Submenu) {
            auto* sub = find<QMenu>(c.item);
            ASSERT_TRUE(sub);
            EXPECT_TRUE(parent->actions().contains(sub->menuAction()));
            EXPECT_EQ(plain(sub->title()), c.caption);
            continue;
        }
        QAction* a = action(c.item);
        ASSERT_TRUE(a);
        EXPECT_TRUE(parent->actions().contains(a));
        EXPECT_EQ(plain(a->text()), c.caption);
        EXPECT_EQ(a->shortcut(), QKeySequence(c.shortcut));
        // A twin is a second way to the same command: a toolbar button with its own, separately
        // checked caption.
        if (!c.twin.isEmpty()) {
            QPushButton* b = button(c.twin);
            ASSERT_TRUE(b) << c.twin.toStdString();
            EXPECT_EQ(b->text(), c.twinCaption);
        }
    }
}

TEST_F(MainWindowTest, ToolbarButtonsSitInsideTheFrameWithoutOverlap)
{
    auto* frame = find<QFrame>("Frame1");
    ASSERT_TRUE(frame);
    QList<QRect> placed;
    for (const ToolbarSlot& slot : toolbarLayout()) {
        QPushButton* b = button(slot.name);
        // A layout slot may have no button in the window; such a slot is passed over and does not
        // fail.
        if (!b)
            continue;
        EXPECT_EQ(b->parentWidget(), frame);
        const QRect r = b->geometry();
        EXPECT_LE(r.bottom(), frame->height()) << slot.name.toStdString();
        // The first row belongs to the page box and the Left/Right boxes.
        EXPECT_GE(r.top(), find<QCheckBox>("lefttag")->geometry().bottom());
        // Comparing with the buttons placed so far is enough, since each pair meets once when its
        // later member arrives.
        for (const QRect& other : placed)
            EXPECT_FALSE(r.intersects(other)) << slot.name.toStdString();
        placed.append(r);
    }
    // At the starting size every button is fully inside the frame.
    for (const QRect& r : placed)
        EXPECT_LE(r.right(), frame->width());
}

}  // namespace
