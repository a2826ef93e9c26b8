/*
 * Opens Preferences from the real main window and follows each choice through the settings in
 * memory, the file tglm.ini and the fonts of the edit controls. A test usually writes a settings
 * file, has the window load it, and then runs a callback inside the modal dialog that clicks and
 * presses a button. Clicks change the values in memory at once; Cancel has to undo them, and Okay
 * has to store them and pass the font to the editor. The dialog's earlier openings matter, since
 * some tests check what it kept from the one before. The last fixture repeats Cancel and Okay
 * where the file cannot be written, so that memory and file differ.
 */
#include "gui/MainWindowFixture.h"

#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsStore.h"
#include "gui/dialogs/CustomisationDialogs.h"
#include "gui/dialogs/ToolWindow.h"
#include "support/SmallFilesystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include <memory>

namespace {

// Makes `w` the active window, as a click into it would; the window system
// reports the change later.
bool activate(QWidget* w)
{
    // Activation is only a request to the window system, so the event loop has to run until it is
    // granted. The result is false if that does not happen in time.
    w->activateWindow();
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// Gives the tests a window with the dialogs installed and its settings loaded, and helpers that
// look the dialog's controls up by object name. A control that is renamed breaks these lookups at
// run time, not at compile time.
class PrefsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Does nothing once the window installs it itself; the second
        // LoadSettings then only repeats the first.
        installCustomisation(*window, showToolWindow);
        window->loadSettings();
        ASSERT_TRUE(activate(window.get()));
    }

    // Opens Preferences with F7 and runs `inside` while it is up; `inside`
    // presses one of its buttons (the dialog is cancelled if it does not).
    void withPrefs(const std::function<void(QDialog*)>& inside)
    {
        // Keys act in the active window.
        ASSERT_TRUE(activate(window.get()));
        // Shared with the callback, which runs later from the event loop, so it stays valid even
        // if the callback outlives this function. If no dialog comes up it stays empty and the
        // comparison at the end fails.
        auto opened = std::make_shared<QString>();
        whenModal([opened, inside](QWidget* w) {
            *opened = w->objectName() + " " + w->windowTitle();
            // `inside` runs for the Preferences dialog alone; another dialog shows up by its name
            // in the final comparison.
            if (auto* d = qobject_cast<QDialog*>(w); d && w->objectName() == "Prefs")
                inside(d);
            // The dialog is still visible when `inside` pressed nothing or left early on a failed
            // assertion. Closing it here lets the modal loop end and the key click return.
            if (w->isVisible())
                w->findChild<QPushButton*>("Command2")->click();
        });
        QTest::keyClick(editor(), Qt::Key_F7);
        EXPECT_EQ(*opened, "Prefs Preferences");
    }

    // Writes the file first and then loads it, so the window and the disk start from the same
    // values. An open dialog is not involved; the next withPrefs shows them.
    void startWith(const Settings& s)
    {
        writeFile("tglm.ini", writeSettings(s));
        window->loadSettings();
    }
    // Reads the file afresh into new settings instead of asking the window, so it tells what was
    // really written.
    Settings stored() const
    {
        Settings s;
        loadSettingsFile(path("tglm.ini"), s);
        return s;
    }
    // Values that differ from what CancelPutsBackEveryChoice picks: size 10 against 12, bold 0
    // against 1, tag case 1 against 0, cursor placement 1 against 0, centre style 0 against 1.
    // Each click there is therefore a real change. The font name stays unset.
    static Settings someSettings()
    {
        Settings s;
        s.editorFontSize = 10;
        s.editorFontBold = 0;
        s.tagCase = 1;
        s.cursorPlacement = 1;
        s.centreStyle = 0;
        return s;
    }
    // The sorted font list of the dialog, as it offers it.
    QStringList fontList()
    {
        QStringList names;
        // The callback presses no button, so withPrefs cancels the dialog and asking for the list
        // stores nothing.
        withPrefs([&names](QDialog* d) {
            auto* list = d->findChild<QComboBox*>("Combo1");
            for (int i = 0; i < list->count(); ++i)
                names.append(list->itemText(i));
        });
        return names;
    }

    // Reports a missing button by its name before the caller uses the pointer.
    static QRadioButton* option(QDialog* d, const QString& name)
    {
        auto* b = d->findChild<QRadioButton*>(name);
        EXPECT_TRUE(b) << name.toStdString();
        return b;
    }
    static QStringList checkedOptions(QDialog* d)
    {
        QStringList names;
        for (QRadioButton* b : d->findChildren<QRadioButton*>()) {
            if (b->isChecked())
                names.append(b->objectName());
        }
        // Children come in the order of the widget tree, so sorting makes the result comparable.
        // The sort is case-sensitive: "Option5_0" comes before "option2_2", and expected lists
        // must be written in that order.
        names.sort();
        return names;
    }
    static void press(QDialog* d, const char* name) { d->findChild<QPushButton*>(name)->click(); }
    static QFont sample(QDialog* d) { return d->findChild<QLabel*>("Label5")->font(); }
    PageEditor* editorNamed(const char* name) const { return find<PageEditor>(name); }
};

TEST_F(PrefsTest, TabsTextsAndTheTabInFrontKeptBetweenOpenings)
{
    withPrefs([this](QDialog* d) {
        auto* tabs = d->findChild<QTabWidget*>("SSTab1");
        ASSERT_TRUE(tabs);
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), "General");
        EXPECT_EQ(tabs->tabText(1), "Tags");
        // The first opening starts on the first tab; the second one below must come up on the tab
        // this one was left on, although it was cancelled.
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(d->findChild<QLabel*>("Label7")->text(), window->programDirectory());
        EXPECT_EQ(d->findChild<QLabel*>("Label5")->text(), "ABCabc 123");
        EXPECT_TRUE(d->findChild<QPushButton*>("Okay")->isDefault());
        EXPECT_EQ(d->findChild<QPushButton*>("Command2")->text(), "Cancel");

        // Choose only, sorted, and while no font is stored the face the page is drawn in.
        auto* list = d->findChild<QComboBox*>("Combo1");
        EXPECT_FALSE(list->isEditable());
        EXPECT_EQ(list->currentText(), QFontInfo(editor()->font()).family());
        EXPECT_FALSE(list->currentText().isEmpty());
        ASSERT_GT(list->count(), 0);
        // Neighbours may compare equal, since names that differ only in case have no fixed order
        // here.
        for (int i = 1; i < list->count(); ++i)
            EXPECT_LE(list->itemText(i - 1).compare(list->itemText(i), Qt::CaseInsensitive), 0);

        // Buttons on a tab that is not in front count as invisible, so the tab has to be switched
        // before they are checked.
        tabs->setCurrentIndex(1);
        for (const char* name : {"option2_0", "option2_1", "option2_2", "Option3_0", "Option3_1",
                                 "Option4_0", "Option4_1"})
            EXPECT_TRUE(option(d, name)->isVisible()) << name;
        EXPECT_EQ(option(d, "option2_0")->text(), "Upper case");
        EXPECT_EQ(option(d, "Option4_0")->text(), "<P align=center>");
    });
    // The defaults of a start without a file.
    EXPECT_EQ(window->core().options().tagCase, 2);
    withPrefs([](QDialog* d) {
        EXPECT_EQ(d->findChild<QTabWidget*>("SSTab1")->currentIndex(), 1);
        // No Option1 button is in the list: without a settings file none of the size buttons is
        // checked. The tag case of 2 appears as "option2_2".
        EXPECT_EQ(checkedOptions(d), QStringList({"Option3_1", "Option4_0", "Option5_0", "option2_2"}));
    });
}

TEST_F(PrefsTest, CancelPutsBackEveryChoice)
{
    const QStringList fonts = fontList();
    // With a single font the first and the last would be the same, and the choice below would
    // change nothing.
    ASSERT_GE(fonts.size(), 2);
    Settings s = someSettings();
    s.editorFontName = fonts.first();
    startWith(s);
    // The raw bytes are kept, so that even a rewrite with equal values but another form would be
    // noticed.
    const QByteArray file = readBytes(path("tglm.ini"));
    const QFont before = editor()->font();

    withPrefs([&](QDialog* d) {
        // Each stored value shows as the button with its number: tag case 1 as option2_1, cursor
        // placement 1 as Option3_1, centre style 0 as Option4_0. The size of 10 is Option1_1.
        EXPECT_EQ(checkedOptions(d),
                  QStringList({"Option1_1", "Option3_1", "Option4_0", "Option5_0", "option2_1"}));
        EXPECT_EQ(d->findChild<QComboBox*>("Combo1")->currentText(), fonts.first());
        d->findChild<QComboBox*>("Combo1")->setCurrentIndex(int(fonts.size()) - 1);
        option(d, "Option1_2")->click();
        d->findChild<QCheckBox*>("Check1")->click();
        d->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        option(d, "option2_0")->click();
        option(d, "Option3_0")->click();
        option(d, "Option4_1")->click();
        option(d, "Option5_1")->click();

        // In force in memory at once ...
        const TagOptions& o = window->core().options();
        EXPECT_EQ(o.tagCase, 0);
        EXPECT_EQ(o.cursorPlacement, 0);
        EXPECT_EQ(o.centreStyle, 1);
        const Settings& now = window->settings().values();
        EXPECT_EQ(now.editorFontName, fonts.last());
        EXPECT_EQ(now.editorFontSize, 12);
        EXPECT_EQ(now.editorFontBold, 1);
        // ... shown by the sample, but not yet by the editor.
        EXPECT_EQ(sample(d).family(), fonts.last());
        EXPECT_EQ(sample(d).pointSizeF(), 12);
        EXPECT_TRUE(sample(d).bold());
        // The font must wait for Okay, so the editor still has the one taken before the dialog
        // opened.
        EXPECT_EQ(editor()->font(), before);
        // The keys change with Okay.
        EXPECT_EQ(window->findChild<QAction*>("form")->shortcut(), QKeySequence("Ctrl+Z"));
        press(d, "Command2");
    });
    EXPECT_EQ(window->findChild<QAction*>("form")->shortcut(), QKeySequence("Ctrl+Z"));
    // Option5_1 was clicked as well, so the key scheme also has to return to its old value.
    EXPECT_EQ(window->settings().values().keyScheme, KeyScheme::AsDesigned);

    const TagOptions& o = window->core().options();
    EXPECT_EQ(o.tagCase, 1);
    EXPECT_EQ(o.cursorPlacement, 1);
    EXPECT_EQ(o.centreStyle, 0);
    // Compares the whole settings with the file, which also catches a field that the dialog
    // changed and no single check here names.
    EXPECT_EQ(window->settings().values(), stored());
    EXPECT_EQ(readBytes(path("tglm.ini")), file);
    EXPECT_FALSE(editor()->font().bold());
    EXPECT_EQ(editor()->font().pointSizeF(), 10);
}

TEST_F(PrefsTest, OkayMakesBothEditControlsBold)
{
    startWith(someSettings());
    // Both edit controls exist, but one is in use at a time. Switching first shows that Okay
    // reaches the one out of sight too.
    action("wordwrap")->trigger();  // textscroll in use
    ASSERT_EQ(editor()->objectName(), "textscroll");
    withPrefs([&](QDialog* d) {
        d->findChild<QCheckBox*>("Check1")->click();
        EXPECT_TRUE(sample(d).bold());
        EXPECT_FALSE(editorNamed("textscroll")->font().bold());
        press(d, "Okay");
    });
    EXPECT_TRUE(editorNamed("textscroll")->font().bold());
    EXPECT_TRUE(editorNamed("textnoscroll")->font().bold());
    EXPECT_EQ(stored().editorFontBold, 1);
    // Size and tag case were not touched, so storing the bold must leave them as they were loaded.
    EXPECT_EQ(stored().editorFontSize, 10);
    EXPECT_EQ(stored().tagCase, 1);
}

// The order of the two openings matters: the first checks the button for 12, and the second, with
// a size of 9 that has no button, must find it still checked. The sample and the stored value
// follow the 9, so a checked button alone must not be taken for a choice.
TEST_F(PrefsTest, StoredSizeOutsideTheButtonsLeavesThemAsTheyWere)
{
    Settings s = someSettings();
    s.editorFontSize = 12;
    startWith(s);
    withPrefs([](QDialog* d) { EXPECT_TRUE(option(d, "Option1_2")->isChecked()); });

    s.editorFontSize = 9;
    startWith(s);
    withPrefs([](QDialog* d) {
        EXPECT_TRUE(option(d, "Option1_2")->isChecked());
        EXPECT_EQ(sample(d).pointSizeF(), 9);
        press(d, "Okay");
    });
    EXPECT_EQ(stored().editorFontSize, 9);
    EXPECT_EQ(editorNamed("textnoscroll")->font().pointSizeF(), 9);
    EXPECT_EQ(editorNamed("textscroll")->font().pointSizeF(), 9);
}

TEST_F(PrefsTest, FontNameNotOfferedShowsTheFaceInUseAndKeepsTheName)
{
    const QStringList fonts = fontList();
    ASSERT_GE(fonts.size(), 2);
    Settings s = someSettings();
    s.editorFontName = fonts.at(1);
    // Starts with a font that is on the list, so the list has a selection which the unknown name
    // must then replace.
    startWith(s);
    withPrefs([&](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("Combo1")->currentText(), fonts.at(1));
    });

    s.editorFontName = QStringLiteral("No Such Face");
    startWith(s);
    // The page falls back to a face of the system's, which the list shows.
    const QString inUse = QFontInfo(editor()->font()).family();
    ASSERT_NE(inUse, "No Such Face");
    withPrefs([&](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("Combo1")->currentText(), inUse);
        EXPECT_EQ(sample(d).family(), "No Such Face");
        press(d, "Okay");
    });
    // Showing it is no choice: the stored name stays.
    EXPECT_EQ(stored().editorFontName, "No Such Face");
}

// The list shows a font although none is stored. Okay must not turn that display into a setting:
// the optional name stays without a value, and the page keeps its face.
TEST_F(PrefsTest, FirstStartShowsTheFaceInUseAndOkayStoresNoFont)
{
    const QString inUse = QFontInfo(editor()->font()).family();
    withPrefs([&](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("Combo1")->currentText(), inUse);
        press(d, "Okay");
    });
    EXPECT_FALSE(stored().editorFontName.has_value());
    EXPECT_EQ(QFontInfo(editor()->font()).family(), inUse);
}

TEST_F(PrefsTest, TagSettingsOutOfRangeShowHowInsertionsTreatThem)
{
    // Out-of-range values still need a checked button: a tag case of 7 shows as option2_2, a
    // cursor placement of 5 as Option3_0 and a centre style of -1 as Option4_1.
    Settings s = someSettings();
    s.tagCase = 7;
    s.cursorPlacement = 5;
    s.centreStyle = -1;
    startWith(s);
    withPrefs([](QDialog* d) {
        EXPECT_EQ(checkedOptions(d),
                  QStringList({"Option1_1", "Option3_0", "Option4_1", "Option5_0", "option2_2"}));
        press(d, "Okay");
    });
    // Showing them is no choice: the stored values stay until a button is picked.
    EXPECT_EQ(stored().tagCase, 7);
    EXPECT_EQ(stored().cursorPlacement, 5);
    EXPECT_EQ(stored().centreStyle, -1);

    // One real click changes just its own value: the cursor placement goes from 5 to 1, while the
    // tag case of 7 outlives this second Okay as well.
    withPrefs([](QDialog* d) {
        option(d, "Option3_1")->click();
        press(d, "Okay");
    });
    EXPECT_EQ(stored().cursorPlacement, 1);
    EXPECT_EQ(stored().tagCase, 7);
}

// The editor started in a directory on a small filesystem of its own, which
// then fills up: tglm.ini still reads as it was, but no write of it succeeds.
class SettingsNotWritten : public MainWindowTest {
protected:
    // Puts a settings file on the small filesystem while there is still room, and makes it the
    // current directory, where the window then finds tglm.ini. Without a mount it leaves early and
    // the test skips itself.
    void beforeStart() override
    {
        fs = std::make_unique<SmallFilesystem>(path("small"), "size=512k");
        if (!fs->mounted())
            return;
        Settings s;
        s.recentFiles = {QStringLiteral("/elsewhere/old.html"), "", "", "", "", ""};
        s.customTags[1] = {QStringLiteral("Kept"), QStringLiteral("<K>"), QString()};
        s.editorFontBold = 0;
        s.tagCase = 1;
        QFile f(fs->file("tglm.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(writeSettings(s));
        f.close();
        ASSERT_TRUE(QDir::setCurrent(fs->path()));
    }
    // The window goes first, while its directory still exists. The process then leaves the
    // directory, because a current directory keeps a mount busy, and the filesystem is released
    // before the base class clears up.
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(workDir());
        fs.reset();
        MainWindowTest::TearDown();
    }
    // In Preferences: "Upper case" and bold, then `button`.
    void chooseUpperCaseAndBold(const char* button)
    {
        whenModal([button](QWidget* d) {
            d->findChild<QRadioButton*>("option2_0")->click();
            d->findChild<QCheckBox*>("Check1")->click();
            d->findChild<QPushButton*>(button)->click();
        });
        action("editorprefs")->trigger();
    }
    std::unique_ptr<SmallFilesystem> fs;
};

TEST_F(SettingsNotWritten, CancelAndOkayKeepWhatThisRunStored)
{
    if (!fs->mounted())
        GTEST_SKIP() << "no small filesystem can be mounted here";
    // Filled only after the window has started, so the start itself reads a whole file. The bytes
    // taken next are what each later check expects to find unchanged.
    fs->fill();
    const QByteArray file = readBytes(fs->file("tglm.ini"));
    // Bound once and read after each step, so it has to follow the live settings.
    const Settings& now = window->settings().values();
    writeFile("page.html", "page");
    answerFileDialog(path("page.html"));
    action("Open")->trigger();
    // Opening a page puts it at the head of the recent files in memory, while the file keeps
    // "/elsewhere/old.html" there. From here on the two differ, which is what Cancel has to cope
    // with.
    ASSERT_EQ(now.recentFiles[0], path("page.html"));
    ASSERT_EQ(readBytes(fs->file("tglm.ini")), file) << "the settings were written after all";
    const QString opened = "&1. " + path("page.html");

    // If Cancel simply read tglm.ini again, it would restore the tag case and the bold but lose
    // the page just opened from the recent files and the menu.
    chooseUpperCaseAndBold("Command2");
    EXPECT_EQ(window->core().options().tagCase, 1);
    EXPECT_EQ(now.editorFontBold, 0);
    EXPECT_EQ(now.recentFiles[0], path("page.html"));
    EXPECT_EQ(now.recentFiles[1], "/elsewhere/old.html");
    EXPECT_EQ(action("old_1")->text(), opened);

    // The caption is changed at position 2 and the bar then moves on to 3, so Cancel must also
    // undo an edit whose entry is no longer on show.
    whenModal([](QWidget* d) {
        d->findChild<QScrollBar*>("HScroll1")->setValue(2);
        d->findChild<QLineEdit*>("Text1")->setText("Changed");
        d->findChild<QScrollBar*>("HScroll1")->setValue(3);
        d->findChild<QPushButton*>("Command2")->click();
    });
    action("customize")->trigger();
    EXPECT_EQ(now.customTags[1].caption, "Kept");
    EXPECT_EQ(now.recentFiles[0], path("page.html"));

    // Okay: the choices are in force although the file could not take them.
    chooseUpperCaseAndBold("Okay");
    EXPECT_EQ(window->core().options().tagCase, 0);
    EXPECT_TRUE(editor()->font().bold());
    EXPECT_EQ(now.recentFiles[0], path("page.html"));
    EXPECT_EQ(action("old_1")->text(), opened);
    // The bytes are still the old ones, so what was checked after Okay came from memory and not
    // from a write that went through.
    EXPECT_EQ(readBytes(fs->file("tglm.ini")), file);
}

}  // namespace
