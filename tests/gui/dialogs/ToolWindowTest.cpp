/*
 * Checks how the tool windows behave beside the main window: that they stay on top without being
 * modal, where they open, and what survives hiding, minimising and closing. The first tests call
 * showToolWindow on a bare widget; the later ones open the real windows through the main window's
 * actions and find them by object name. Hiding keeps a window with its values, while closing
 * destroys it, and the next opening makes a new one. Deletion is deferred, so a test that needs
 * the old window gone calls flushDeletes first.
 */
#include "gui/MainWindowFixture.h"
#include "gui/dialogs/ToolWindow.h"

#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QPointer>
#include <QScrollBar>

namespace {

// Window types in Qt share bits, so the type is masked out and compared whole. Testing for the
// Qt::Tool bits alone would also accept a splash screen, which has all of them.
bool staysOnTop(const QWidget* w)
{
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
           (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
}

void flushDeletes()
{
    // Objects given to deleteLater() normally wait for control to return to the event loop, which
    // does not happen within a test body. This delivers those deletions at once, for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTest, ShowToolWindowKeepsPlaceAndSizeAndStaysOnTop)
{
    // Lives on the stack though it has a parent: it is destroyed before the fixture's window and
    // takes itself off the parent's list, so it is not deleted twice.
    QWidget tool(window.get(), Qt::Window);
    tool.setGeometry(140, 90, 230, 170);
    tool.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool));
    // Read back once the window is exposed, as the window system may have changed the geometry
    // asked for.
    const QRect shown = tool.geometry();

    showToolWindow(&tool);
    // Changing the flags of a visible widget hides it in Qt, so being visible, and in the same
    // place, is worth checking after the switch to a tool window.
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(staysOnTop(&tool));
    EXPECT_EQ(tool.geometry(), shown);
    EXPECT_FALSE(tool.isModal());

    // Moved by the user, hidden, shown again: where the user left it.
    tool.setGeometry(300, 200, 180, 120);
    const QRect moved = tool.geometry();
    tool.hide();
    showToolWindow(&tool);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_EQ(tool.geometry(), moved);
}

TEST_F(MainWindowTest, ShowToolWindowKeepsTheSizeOfAWindowNeverShown)
{
    QWidget tool(window.get(), Qt::Window);
    tool.resize(210, 150);
    showToolWindow(&tool);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(staysOnTop(&tool));
    // Only the size is compared, since no position was ever set.
    EXPECT_EQ(tool.size(), QSize(210, 150));
}

// The table and the form builder: one value of each, a bar and a box.
struct Builder {
    const char* item;
    const char* form;
    const char* caption;
    // change sets one value and changed tells whether it is there. The value has to differ from
    // what a new builder starts with, or the last check of the test, that a fresh window lacks it,
    // would fail.
    std::function<void(QWidget*)> change;
    std::function<bool(QWidget*)> changed;
};

std::ostream& operator<<(std::ostream& os, const Builder& b) { return os << b.form; }

const Builder kBuilders[] = {
    {"table", "Inserttable", "Table Tagloom",
     [](QWidget* w) { w->findChild<QScrollBar*>("HScroll2")->setValue(7); },
     [](QWidget* w) { return w->findChild<QScrollBar*>("HScroll2")->value() == 7; }},
    {"form", "Insertform", "Form Tagloom",
     [](QWidget* w) { w->findChild<QLineEdit*>("Text2")->setText("kept"); },
     [](QWidget* w) { return w->findChild<QLineEdit*>("Text2")->text() == "kept"; }},
};

class BuilderWindowTest : public MainWindowTest, public ::testing::WithParamInterface<Builder> {
protected:
    QWidget* open()
    {
        action(GetParam().item)->trigger();
        auto* w = find<QWidget>(GetParam().form);
        // An ASSERT cannot stand in a function that returns a value, so the caller checks the
        // pointer again before using it.
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
};

TEST_P(BuilderWindowTest, IsAToolWindowThatKeepsItsPlaceAndValuesUntilClosed)
{
    const Builder& b = GetParam();
    QWidget* builder = open();
    ASSERT_TRUE(builder);
    EXPECT_EQ(builder->windowTitle(), b.caption);
    EXPECT_TRUE(staysOnTop(builder));
    EXPECT_FALSE(builder->isModal());
    EXPECT_FALSE(builder->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(builder->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The main window stays usable beside it.
    setPage("");
    action("bold")->trigger();
    EXPECT_EQ(editor()->text(), "<B></B>");

    b.change(builder);
    // An uneven offset, so that a window put back at its opening place would not pass for one left
    // alone.
    builder->move(builder->pos() + QPoint(37, 23));
    const QRect placed = builder->geometry();

    // A second opening only brings it forward.
    EXPECT_EQ(open(), builder);
    EXPECT_TRUE(b.changed(builder));
    EXPECT_EQ(builder->geometry(), placed);

    // The close box drops it; the next opening starts afresh, also straight
    // away before the old window has gone.
    QPointer<QWidget> old = builder;
    builder->close();
    action(b.item)->trigger();
    flushDeletes();
    EXPECT_FALSE(old);
    // Looked up after the flush, when the old window of the same name can no longer be found in
    // its place.
    QWidget* fresh = find<QWidget>(b.form);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_FALSE(b.changed(fresh));
}

INSTANTIATE_TEST_SUITE_P(Builders, BuilderWindowTest, ::testing::ValuesIn(kBuilders));

TEST_F(MainWindowTest, MinimisingHidesTheTableBuilderButNotTheFormBuilder)
{
    action("table")->trigger();
    action("form")->trigger();
    auto* table = find<QWidget>("Inserttable");
    auto* form = find<QWidget>("Insertform");
    ASSERT_TRUE(table && form);
    // A mark to know the window by: finding 40 again below shows it was only hidden, not built
    // anew.
    table->findChild<QScrollBar*>("HScroll1")->setValue(40);

    window->showMinimized();
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(form->isVisible());
    window->showNormal();
    // Restoring the main window does not bring the table builder back; only its own action does.
    EXPECT_FALSE(table->isVisible());

    action("table")->trigger();
    EXPECT_EQ(find<QWidget>("Inserttable"), table);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->findChild<QScrollBar*>("HScroll1")->value(), 40);
}

// Each window's outer rectangle, named, for a failure to show.
std::string where(const QWidget* w)
{
    const QRect r = w->frameGeometry();
    return w->objectName().toStdString() + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST_F(MainWindowTest, ToolWindowsOpenOverThePageOfAMaximisedWindowNeverOverItsCommands)
{
    const QRect screen = window->screen()->availableGeometry();
    window->showMaximized();
    // Maximising may take effect after the call returns, so this retries until the frame fills the
    // screen.
    QTRY_COMPARE(window->frameGeometry(), screen);
    const QRect commands = window->commandArea();
    auto* bar = find<QWidget>("Frame1");
    // Makes sure that the command area, in screen coordinates, really covers the button bar. With
    // an empty rectangle the overlap checks below would pass for nothing.
    ASSERT_TRUE(commands.contains(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size())))
        << ::testing::PrintToString(commands);
    QList<QWidget*> opened;
    const std::pair<const char*, const char*> tools[] = {
        {"table", "Inserttable"}, {"form", "Insertform"}, {"customtoolbox", "custtool"}};
    for (const auto& [item, name] : tools) {
        action(item)->trigger();
        auto* tool = find<QWidget>(name);
        ASSERT_TRUE(tool && tool->isVisible()) << item;
        EXPECT_TRUE(screen.contains(tool->frameGeometry())) << where(tool);
        EXPECT_FALSE(tool->frameGeometry().intersects(commands)) << where(tool);
        // Only the top left corner has to lie over the page; the rest may reach past it as long as
        // it stays on the screen and off the commands.
        EXPECT_TRUE(window->pageArea().contains(tool->frameGeometry().topLeft())) << where(tool);
        opened.append(tool);
    }
    // The first two side by side, where the page has room for both.
    EXPECT_FALSE(opened[0]->frameGeometry().intersects(opened[1]->frameGeometry()))
        << where(opened[0]) << " and " << where(opened[1]);

    // Moved by the user, closed, opened again: where the user left it.
    opened[0]->move(opened[0]->pos() + QPoint(-40, 30));
    const QPoint moved = opened[0]->pos();
    // The place has to outlive the window, unlike the values set in it, which closing drops.
    opened[0]->close();
    action("table")->trigger();
    EXPECT_EQ(find<QWidget>("Inserttable")->pos(), moved);
}

TEST_F(MainWindowTest, ToolWindowsOpenBesideAWindowWithRoomOnTheScreen)
{
    const QRect screen = window->screen()->availableGeometry();
    // The smallest size in the screen's top left corner leaves the most room to the right.
    window->resize(window->minimumSize());
    window->move(screen.topLeft());
    action("table")->trigger();
    auto* table = find<QWidget>("Inserttable");
    ASSERT_TRUE(table);
    ASSERT_LT(window->frameGeometry().right() + table->frameGeometry().width(), screen.right())
        << "the screen leaves no room beside the window";
    // QRect::right() is the last column inside the rectangle, so the next one is right() + 1: a
    // frame 800 wide at x = 0 ends at 799 and the table starts at 800.
    EXPECT_EQ(table->frameGeometry().left(), window->frameGeometry().right() + 1) << where(table);
    EXPECT_EQ(table->frameGeometry().top(), window->frameGeometry().top()) << where(table);
}

TEST_F(MainWindowTest, AModalDialogMinimisedComesBackWithItsOwnerAndAToolWindowDoesNot)
{
    QDialog question(window.get());
    question.setModal(true);
    question.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    // As a window manager minimises a dialog: the window it belongs to first.
    window->setWindowState(Qt::WindowMinimized);
    question.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!question.isMinimized());
    // The owner has to return as well, since a dialog cannot be seen properly to belong to a
    // window that is still minimised.
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(question.isVisible());
    // Ends the modal state, which would otherwise block the form builder opened next.
    question.reject();

    action("form")->trigger();
    auto* form = find<QWidget>("Insertform");
    ASSERT_TRUE(form);
    form->setWindowState(Qt::WindowMinimized);
    // A window that should stay minimised needs a fixed wait: a retrying check would pass at once,
    // before a wrong restore had time to happen.
    QTest::qWait(20);
    EXPECT_TRUE(form->isMinimized());
}

}  // namespace
