/*
 * Drives the custom tags through a live main window and checks that the Customize dialog, the
 * Custom menu, the toolbox, the page and tglm.ini agree about them. A test typically writes a
 * settings file and has the window load it, then sends keys or clicks and compares the widgets
 * with the entries in memory and in the file. Keys reach the active window, so helpers that press
 * one activate the main window first, and opening the toolbox moves activation away again. Greying
 * is not live: the menu works it out when it opens and the toolbox when it becomes active, so
 * tests must cause one of these before reading enabled states.
 */
#include "gui/MainWindowFixture.h"

#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsStore.h"
#include "gui/dialogs/CustomisationDialogs.h"
#include "gui/dialogs/ToolWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>

#include <map>
#include <memory>

namespace {

// Makes `w` the active window, as a click into it would; the window system
// reports the change later.
bool activate(QWidget* w)
{
    // Activation is only requested here. The wait runs the event loop until it has happened and
    // gives false on timeout, so callers have to check the result.
    w->activateWindow();
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// Decodes as UTF-8 so that a non-breaking space in a literal arrives as one character. All three
// fields get a value, even for an empty literal.
CustomTag tag(const char* caption, const char* left, const char* right)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(left), QString::fromUtf8(right)};
}

// Helpers take entry numbers from 1 to 12 as the user sees them; the settings array counts from 0,
// hence the "number - 1" in the accessors.
class CustomTagsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since install() and the activation both use the window.
        // A failed assertion in SetUp keeps the test body from running.
        MainWindowTest::SetUp();
        install();
        ASSERT_TRUE(activate(window.get()));
    }
    // Does nothing once the window installs it itself; the second
    // LoadSettings then only repeats the first.
    void install()
    {
        installCustomisation(*window, showToolWindow);
        window->loadSettings();
    }
    // Ends the window and starts a new one in the same directory, as a restart.
    void restart()
    {
        // The old window is destroyed before the new one is built, so the two never work in the
        // directory at the same time and the new one can know only what was left on disk.
        window.reset();
        window = std::make_unique<MainWindow>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        install();
    }

    // Writes a whole file from default settings, so entries missing from the map go back to their
    // defaults and nothing from an earlier call remains.
    void startWith(const std::map<int, CustomTag>& tags)
    {
        Settings s;
        for (const auto& [number, t] : tags)
            s.customTags[std::size_t(number - 1)] = t;
        writeFile("tglm.ini", writeSettings(s));
        window->loadSettings();
    }
    // Gives the window's current value, which may differ from the file while Customize is open;
    // inFile() reads the disk afresh, and comparing the two tells a stored edit from a saved one.
    const CustomTag& inMemory(int number) const
    {
        return window->settings().values().customTags[std::size_t(number - 1)];
    }
    CustomTag inFile(int number) const
    {
        Settings s;
        loadSettingsFile(path("tglm.ini"), s);
        return s.customTags[std::size_t(number - 1)];
    }

    // Opens Customize with F12 and runs `inside` while it is up; `inside`
    // presses one of its buttons (the dialog is cancelled if it does not).
    void withCustomize(const std::function<void(QDialog*)>& inside)
    {
        // Keys act in the active window.
        ASSERT_TRUE(activate(window.get()));
        // Shared with the callback, which keeps its own copy and so does not depend on this
        // function's locals. If no dialog opens the string stays empty and the check at the end
        // fails.
        auto opened = std::make_shared<QString>();
        whenModal([opened, inside](QWidget* w) {
            *opened = w->objectName() + " " + w->windowTitle();
            if (auto* d = qobject_cast<QDialog*>(w); d && w->objectName() == "customform")
                inside(d);
            // Still visible means that `inside` pressed no closing button, or that another dialog
            // came up. Cancelling it lets the modal dialog end instead of blocking the test.
            if (w->isVisible())
                w->findChild<QPushButton*>("Command2")->click();
        });
        QTest::keyClick(editor(), Qt::Key_F12);
        EXPECT_EQ(*opened, "customform Customize");
    }
    static QString panel(QDialog* d) { return d->findChild<QLabel*>("SSPanel1")->text(); }
    static void scrollTo(QDialog* d, int number)
    {
        // Moving the bar makes the dialog store the boxes into the entry being left and load the
        // new one. Setting the number already shown emits no change, so nothing is stored or
        // loaded then.
        d->findChild<QScrollBar*>("HScroll1")->setValue(number);
    }
    static void fill(QDialog* d, const CustomTag& t)
    {
        d->findChild<QLineEdit*>("Text1")->setText(t.caption.value_or(""));
        d->findChild<QPlainTextEdit*>("Text2")->setPlainText(t.leftTag.value_or(""));
        d->findChild<QPlainTextEdit*>("Text3")->setPlainText(t.rightTag.value_or(""));
    }
    // What the boxes hold, non-breaking spaces and line breaks as they are.
    static CustomTag boxes(QDialog* d)
    {
        // toPlainText() would turn non-breaking spaces into ordinary ones and hide their loss. The
        // raw text keeps them but separates lines with U+2029, which is turned back into '\n' to
        // match the entries.
        auto raw = [d](const char* name) {
            return d->findChild<QPlainTextEdit*>(name)->document()->toRawText().replace(
                QChar::ParagraphSeparator, QLatin1Char('\n'));
        };
        return {d->findChild<QLineEdit*>("Text1")->text(), raw("Text2"), raw("Text3")};
    }
    static void press(QDialog* d, const char* name) { d->findChild<QPushButton*>(name)->click(); }

    // The Custom menu opened and closed again, as a person looking at it.
    void openCustomMenu()
    {
        auto* menu = find<QMenu>("custom");
        ASSERT_TRUE(menu);
        // popup() returns at once, where exec() would wait for a choice. Opening refreshes the
        // enabled states, and they stay as they are after hide().
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        menu->hide();
    }
    // Leaves the toolbox active, so a test that goes on typing in the page must activate the main
    // window again. The checks are EXPECT because ASSERT cannot be used in a function that returns
    // a value; the result is null if no toolbox is found.
    QWidget* openToolbox()
    {
        EXPECT_TRUE(activate(window.get()));
        QTest::keyClick(editor(), Qt::Key_F6);
        QWidget* box = find<QWidget>("custtool");
        EXPECT_TRUE(box && box->isVisible());
        if (box) {
            EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }));
        }
        return box;
    }
    static QPushButton* toolButton(QWidget* box, int number)
    {
        return box->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(number));
    }
    // Reads the states as they stand without opening the menu; call openCustomMenu() first to see
    // those for the present selection.
    QStringList enabledEntries() const
    {
        QStringList on;
        for (int i = 1; i <= 12; ++i) {
            if (action(QStringLiteral("custmenu_%1").arg(i))->isEnabled())
                on.append(QString::number(i));
        }
        return on;
    }
    static QStringList enabledButtons(QWidget* box)
    {
        QStringList on;
        for (int i = 1; i <= 12; ++i) {
            if (toolButton(box, i)->isEnabled())
                on.append(QString::number(i));
        }
        return on;
    }
};

TEST_F(CustomTagsTest, ScrollingStoresTheEditCancelThrowsItAway)
{
    startWith({{2, tag("Old", "<O>", "</O>")}});
    // Kept as bytes, so that after Cancel even a rewrite with equal values but different
    // formatting would show.
    const QByteArray file = readBytes(path("tglm.ini"));
    withCustomize([&](QDialog* d) {
        EXPECT_EQ(panel(d), "1");
        scrollTo(d, 2);
        EXPECT_EQ(boxes(d), tag("Old", "<O>", "</O>"));
        fill(d, tag("New", "<N>", "</N>"));
        scrollTo(d, 3);
        EXPECT_EQ(panel(d), "3");
        EXPECT_EQ(boxes(d), tag("", "", ""));
        // The edit is in the window's settings while the dialog is still open, so Cancel has to
        // put the old value back and cannot merely skip saving.
        EXPECT_EQ(inMemory(2), tag("New", "<N>", "</N>"));
        press(d, "Command2");
    });
    EXPECT_EQ(inMemory(2), tag("Old", "<O>", "</O>"));
    EXPECT_EQ(action("custmenu_2")->text(), " 2. Old");
    EXPECT_EQ(readBytes(path("tglm.ini")), file);

    // The number shown survives; its entry is loaded afresh.
    withCustomize([&](QDialog* d) {
        // The dialog reopens on entry 3, where the cancelled one was left, although the edits made
        // there are gone. This callback presses no button, so withCustomize() cancels.
        EXPECT_EQ(panel(d), "3");
        scrollTo(d, 2);
        EXPECT_EQ(boxes(d), tag("Old", "<O>", "</O>"));
    });
}

TEST_F(CustomTagsTest, ScrollingStoresTheEditOkayKeepsAndSavesIt)
{
    startWith({{2, tag("Old", "<O>", "</O>")}});
    // Opened before the edit so that the test sees captions change on a toolbox already showing,
    // not on one built afterwards.
    QWidget* box = openToolbox();
    ASSERT_TRUE(activate(window.get()));
    withCustomize([&](QDialog* d) {
        scrollTo(d, 2);
        fill(d, tag("New", "<N>", "</N>"));
        scrollTo(d, 3);
        // Entry 2 was stored by scrolling on to 3, but nothing scrolls away from 3, so Okay itself
        // must store the entry being shown.
        fill(d, tag("Third", "<3>", ""));
        press(d, "Command1");
    });
    EXPECT_EQ(inMemory(2), tag("New", "<N>", "</N>"));
    EXPECT_EQ(inFile(2), tag("New", "<N>", "</N>"));
    EXPECT_EQ(inFile(3), tag("Third", "<3>", ""));
    // The captions change at once, on the menu and the open toolbox.
    EXPECT_EQ(action("custmenu_2")->text(), " 2. New");
    EXPECT_EQ(action("custmenu_3")->text(), " 3. Third");
    EXPECT_EQ(toolButton(box, 2)->text(), "New");
    EXPECT_EQ(toolButton(box, 3)->text(), "Third");
}

TEST_F(CustomTagsTest, CaptionsOnTheMenuAndTheToolbox)
{
    // Before any settings file, the built-in captions.
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(action(QStringLiteral("custmenu_%1").arg(i))->text().remove('&'),
                  QStringLiteral("%1.").arg(i));

    startWith({{1, tag("Fish & Chips", "<F>", "</F>")}, {12, tag("Row", "<Tr>", "</Tr>")}});
    // A single '&' in a menu or button text marks a shortcut letter and is not drawn; it is
    // doubled for display while the stored caption keeps one.
    EXPECT_EQ(action("custmenu_1")->text(), " 1. Fish && Chips");
    // A loaded empty caption still leaves the space after the number, unlike the built-in text
    // "3." checked above.
    EXPECT_EQ(action("custmenu_3")->text(), " 3. ");
    EXPECT_EQ(action("custmenu_12")->text(), " 12. Row");
    QWidget* box = openToolbox();
    EXPECT_EQ(box->windowTitle(), "Toolbox");
    EXPECT_EQ(toolButton(box, 1)->text(), "Fish && Chips");
    EXPECT_EQ(toolButton(box, 3)->text(), "");
    EXPECT_EQ(toolButton(box, 12)->text(), "Row");
    // Empty entries are greyed on both.
    openCustomMenu();
    EXPECT_EQ(enabledEntries(), QStringList({"1", "12"}));
    EXPECT_EQ(enabledButtons(box), QStringList({"1", "12"}));
}

TEST_F(CustomTagsTest, LoneTagGreyedWhileTextIsSelected)
{
    // Entry 1 has no right tag and so cannot enclose a selection; entry 2 can, and stays enabled
    // throughout.
    startWith({{1, tag("Break", "<Br>", "")}, {2, tag("Bold", "<B>", "</B>")}});
    setPage("one two", 0, 3);
    openCustomMenu();
    EXPECT_EQ(enabledEntries(), QStringList({"2"}));
    QWidget* box = openToolbox();
    EXPECT_EQ(enabledButtons(box), QStringList({"2"}));

    // With nothing selected it is offered and inserts its tag at the caret.
    ASSERT_TRUE(activate(window.get()));
    setPage("one two", 3);
    // The toolbox was last active while "one" was selected. Activating it again makes it look at
    // the page anew and enable button 1.
    ASSERT_TRUE(activate(box));
    EXPECT_EQ(enabledButtons(box), QStringList({"1", "2"}));
    toolButton(box, 1)->click();
    EXPECT_EQ(editor()->text(), "one<Br> two");
    // The caret was at 3 and "<Br>" is four characters long, so it ends up behind the tag at 7.
    EXPECT_EQ(editor()->selStart(), 7);
    // The insertion hands the keyboard back to the page and its window.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    EXPECT_EQ(QApplication::focusWidget(), editor());
    openCustomMenu();
    EXPECT_EQ(enabledEntries(), QStringList({"1", "2"}));

    // Turning to the toolbox again with a selection greys the lone tag anew.
    setPage("one two", 0, 3);
    ASSERT_TRUE(activate(box));
    EXPECT_EQ(enabledButtons(box), QStringList({"2"}));
    toolButton(box, 2)->click();
    EXPECT_EQ(editor()->text(), "<B>one</B> two");
}

TEST_F(CustomTagsTest, MenuStatesFollowTheLastOpeningOfTheMenu)
{
    startWith({{1, tag("Break", "<Br>", "")}});
    // Before the menu is first opened every entry is enabled.
    EXPECT_EQ(enabledEntries().size(), 12);

    setPage("ab", 0, 1);
    openCustomMenu();
    // The selection is gone, but the entry was greyed at the last opening and its shortcut is
    // disabled with it, so Ctrl+F1 leaves "ab" alone until the menu is opened again.
    setPage("ab", 1);
    QTest::keyClick(editor(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), "ab");

    openCustomMenu();
    QTest::keyClick(editor(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), "a<Br>b");
}

TEST_F(CustomTagsTest, ShortcutsOfTheTwelveEntries)
{
    for (int i = 1; i <= 12; ++i) {
        // Entry 10 has an empty key sequence where the pattern would give Ctrl+F10.
        const QKeySequence expected =
            i == 10 ? QKeySequence() : QKeySequence(QStringLiteral("Ctrl+F%1").arg(i));
        EXPECT_EQ(action(QStringLiteral("custmenu_%1").arg(i))->shortcut(), expected) << i;
    }
    // Entry 10 still inserts from the menu.
    startWith({{10, tag("Ten", "<10>", "</10>")}});
    setPage("x", 1);
    action("custmenu_10")->trigger();
    EXPECT_EQ(editor()->text(), "x<10></10>");
}

// Letter case and the two tick boxes shape only the text put into the page. The entry must come
// out unchanged in memory, in the dialog and in the file, or each insertion would alter the next.
TEST_F(CustomTagsTest, InsertingNeverChangesTheEntry)
{
    const CustomTag entry = tag("Two lines", "<Div>\n<P>", "</P>\n</Div>");
    struct Case {
        int tagCase;
        bool untickLeft;
        bool untickRight;
        const char* page;
    };
    // The expected pages show the cases: 0 gives capitals, 1 small letters and 2 the tag as
    // entered. An unticked side is left out, so with the left one off "ab" becomes "a", the right
    // tag in small letters, then "b".
    const Case cases[] = {
        {0, false, false, "a<DIV>\n<P></P>\n</DIV>b"},
        {1, true, false, "a</p>\n</div>b"},
        {2, false, true, "a<Div>\n<P>b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        startWith({{1, entry}});
        window->core().options().tagCase = c.tagCase;
        if (c.untickLeft)
            find<QCheckBox>("lefttag")->click();
        if (c.untickRight)
            find<QCheckBox>("righttag")->click();
        setPage("ab", 1);
        action("custmenu_1")->trigger();
        EXPECT_EQ(editor()->text(), QString::fromUtf8(c.page));

        EXPECT_EQ(inMemory(1), entry);
        EXPECT_EQ(action("custmenu_1")->text(), " 1. Two lines");
        withCustomize([&](QDialog* d) {
            scrollTo(d, 1);
            EXPECT_EQ(boxes(d), entry);
            // Okay writes the settings, so the file check below would catch a converted tag that
            // had slipped into the entry.
            press(d, "Command1");
        });
        EXPECT_EQ(inFile(1), entry);
        // Both boxes ticked again for the next case.
        for (const char* box : {"lefttag", "righttag"}) {
            if (!find<QCheckBox>(box)->isChecked())
                find<QCheckBox>(box)->click();
        }
    }
}

TEST_F(CustomTagsTest, QuotedAndMultiLineTagsSurviveARestart)
{
    // Quotes, line breaks and a non-breaking space are the characters most easily lost between the
    // boxes, the one-line items of the file and the page.
    const CustomTag entry = tag("Say \"hi\"", "<A HREF=\"a.htm\">\n<B>", "</B>\u00a0\n</A>");
    withCustomize([&](QDialog* d) {
        scrollTo(d, 4);
        fill(d, entry);
        press(d, "Command1");
    });
    // Still one line per item.
    EXPECT_EQ(readBytes(path("tglm.ini")).count("\r\n"), kSettingsLineCount);

    restart();
    EXPECT_EQ(inMemory(4), entry);
    EXPECT_EQ(action("custmenu_4")->text(), " 4. Say \"hi\"");
    withCustomize([&](QDialog* d) {
        scrollTo(d, 4);
        EXPECT_EQ(boxes(d), entry);
        // Passing through the boxes changes nothing either.
        scrollTo(d, 5);
        // Scrolling on to 5 stored the boxes back into entry 4, so equality shows that loading and
        // storing lose nothing.
        EXPECT_EQ(inMemory(4), entry);
    });
    setPage("x", 1);
    action("custmenu_4")->trigger();
    EXPECT_EQ(editor()->text(), QString::fromUtf8("x<A HREF=\"a.htm\">\n<B></B>\u00a0\n</A>"));
}

TEST_F(CustomTagsTest, ToolboxColumnsCloseBoxAndMinimising)
{
    // A QPointer turns null when the widget is deleted, which lets the end of the test tell a
    // destroyed toolbox from a hidden one.
    QPointer<QWidget> box = openToolbox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box->windowType(), Qt::Tool);
    for (int row = 1; row <= 6; ++row) {
        QPushButton* left = toolButton(box, row);
        // The numbers run down the columns, 1 to 6 on the left and 7 to 12 on the right, so button
        // 2 stands beside button 8.
        QPushButton* right = toolButton(box, row + 6);
        EXPECT_EQ(left->x(), toolButton(box, 1)->x()) << row;
        EXPECT_EQ(right->x(), toolButton(box, 7)->x()) << row;
        EXPECT_EQ(left->y(), right->y()) << row;
        EXPECT_EQ(left->size(), right->size()) << row;
        if (row > 1) {
            EXPECT_GT(left->y(), toolButton(box, row - 1)->y()) << row;
        }
    }
    // The left column's last pixel is x + width - 1, so the columns may touch but not overlap.
    EXPECT_GT(toolButton(box, 7)->x(), toolButton(box, 1)->x() + toolButton(box, 1)->width() - 1);

    // A second F6 brings the same one forward.
    EXPECT_EQ(openToolbox(), box.data());

    window->showMinimized();
    // Gives the event loop time to deliver the window's state change, on which the toolbox hides.
    QTest::qWait(20);
    EXPECT_FALSE(box->isVisible());
    window->showNormal();
    QTest::qWait(20);
    EXPECT_FALSE(box->isVisible());
    ASSERT_TRUE(activate(window.get()));

    // Only F6 shows it again; its close box ends it, and the next F6 builds another.
    EXPECT_EQ(openToolbox(), box.data());
    box->close();
    // The closed toolbox is deleted through a posted event, which would otherwise wait for the
    // event loop; sending it now makes the null check below valid.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(openToolbox());
}

}  // namespace
