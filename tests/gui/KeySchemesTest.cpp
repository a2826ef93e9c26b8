// The keys in force through the real window, in both schemes: each reaches
// one command, the menus show them, and the desktop's keys do what they do
// in the desktop's other programs.
#include "core/commands/KeySchemes.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsStore.h"
#include "gui/MainWindowFixture.h"

#include <QClipboard>
#include <QFile>
#include <QHash>
#include <QRadioButton>

namespace {

class KeySchemesTest : public MainWindowTest {
protected:
    void choose(KeyScheme scheme)
    {
        window->settings().values().keyScheme = scheme;
        window->settings().changed();
    }
    // Keys reach the commands of the active window, which a dialog closed may have left.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        if (QApplication::activeWindow() != window.get()) {
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
        }
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key(key), mods);
    }
    struct Press {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;  // the page afterwards
    };
    // A page typed on at its end, then keys pressed in turn.
    void typeThenPress(const QString& page, const QString& typed, const std::vector<Press>& presses)
    {
        setPage(page);
        editor()->setSelStart(editor()->length());
        QTest::keyClicks(editor(), typed);
        for (const Press& p : presses) {
            press(p.key, p.mods);
            EXPECT_EQ(editor()->text(), p.text) << QKeySequence(p.key | p.mods).toString().toStdString();
        }
    }
    // The name of the window a key opens, closed again.
    QString opened(int key, Qt::KeyboardModifiers mods)
    {
        auto name = std::make_shared<QString>();
        whenModal([name](QWidget* w) {
            *name = w->objectName();
            w->close();
        });
        press(key, mods);
        return *name;
    }
};

TEST_F(KeySchemesTest, EveryKeyInForceReachesOneCommandAndTheMenusShowIt)
{
    for (const KeyScheme scheme : {KeyScheme::Desktop, KeyScheme::AsDesigned}) {
        choose(scheme);
        QHash<QKeySequence, QStringList> byKey;
        for (QAction* a : window->findChildren<QAction*>()) {
            for (const QKeySequence& key : a->shortcuts())
                byKey[key].append(a->objectName());
        }
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toString().toStdString() << ": "
                                            << it.value().join(", ").toStdString();
        for (const CommandRow& row : commandTable()) {
            if (row.parent.isEmpty() || row.item.isEmpty() || row.action == CommandAction::Separator ||
                row.action == CommandAction::Submenu)
                continue;
            QList<QKeySequence> expected;
            for (const QString& key : keysOf(row, scheme))
                expected.append(QKeySequence(key));
            EXPECT_EQ(action(row.item)->shortcuts(), expected)
                << row.item.toStdString() << " in scheme " << int(scheme);
        }
    }
}

TEST_F(KeySchemesTest, AsDesignedTheTagKeysStayAndTheHistoryHasKeysOfItsOwn)
{
    // Ctrl+F still puts in <Em>, Shift+Ins a <Br>.
    typeThenPress("a", "bc",
                  {{Qt::Key_Backspace, Qt::AltModifier, "a"},
                   {Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier, "abc"},
                   {Qt::Key_F, Qt::ControlModifier, "abc<Em></Em>"},
                   {Qt::Key_End, Qt::ControlModifier, "abc<Em></Em>"},
                   {Qt::Key_Insert, Qt::ShiftModifier, "abc<Em></Em><Br>"}});
    EXPECT_EQ(opened(Qt::Key_G, Qt::ControlModifier), "lab");
}

TEST_F(KeySchemesTest, DesktopKeysDoWhatTheyDoElsewhere)
{
    choose(KeyScheme::Desktop);
    typeThenPress("one two one two", " end",
                  {{Qt::Key_Z, Qt::ControlModifier, "one two one two"},
                   {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "one two one two end"},
                   {Qt::Key_Z, Qt::ControlModifier, "one two one two"},
                   {Qt::Key_Y, Qt::ControlModifier, "one two one two end"}});

    // Find, then F3 and Shift+F3 forwards and backwards.
    whenModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "findform");
        w->findChild<QLineEdit*>("findtext")->setText("two");
        w->findChild<QPushButton*>("Command1")->click();
    });
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(editor()->selStart(), 4);
    press(Qt::Key_F3);
    EXPECT_EQ(editor()->selStart(), 12);
    press(Qt::Key_F3);
    EXPECT_EQ(editor()->selStart(), 12);
    press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(editor()->selStart(), 4);
    EXPECT_EQ(editor()->selLength(), 3);
    press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(editor()->selStart(), 4);
    EXPECT_EQ(opened(Qt::Key_H, Qt::ControlModifier), "replaceform");
    EXPECT_EQ(opened(Qt::Key_G, Qt::ControlModifier), "gotoline");
    // What had Ctrl+G has a key of its own now (the label is for no selection).
    editor()->setSelStart(0);
    EXPECT_EQ(opened(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier), "lab");

    // The clipboard on Shift+Del, Ctrl+Ins and Shift+Ins; a cut is an edit.
    editor()->select(0, 4);
    press(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "one ");
    press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(editor()->text(), "two one two end");
    editor()->setSelStart(editor()->length());
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(editor()->text(), "two one two endone ");
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->text(), "one two one two end");

    // Ctrl+Q ends the editor, asking first for the unsaved page.
    QString question;
    answerMessageBox(QMessageBox::Cancel, &question);
    press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(question.startsWith("Close Tagloom")) << question.toStdString();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(KeySchemesTest, TheChoiceTakesEffectAtOnceAndSurvivesARestart)
{
    whenModal([](QWidget* w) {
        ASSERT_EQ(w->objectName(), "Prefs");
        w->findChild<QRadioButton*>("Option5_1")->click();
        w->findChild<QPushButton*>("Okay")->click();
    });
    action("editorprefs")->trigger();
    EXPECT_EQ(action("undoedit")->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(action("form")->shortcut(), QKeySequence("Ctrl+Shift+F"));
    const QList<QByteArray> lines = readBytes(path("tglm.ini")).split('\n');
    ASSERT_GE(lines.size(), kSettingsLineCount);
    EXPECT_EQ(lines[87], "1\r");

    window.reset();
    window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->settings().values().keyScheme, KeyScheme::Desktop);
    EXPECT_EQ(action("undoedit")->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(action("find")->shortcut(), QKeySequence("Ctrl+F"));
}

// The help's key table has a column for each scheme: every key the desktop
// scheme changes stands there beside the designed one, on its command's row.
TEST(KeySchemesHelp, TheKeyTableShowsBothSchemes)
{
    QFile help(QStringLiteral(":/help/tglm.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    const qsizetype start = page.indexOf(QStringLiteral("<a name=\"keys\">"));
    ASSERT_GE(start, 0);
    const QString table = page.mid(start, page.indexOf(QStringLiteral("</table>"), start) - start);
    EXPECT_TRUE(table.contains(QStringLiteral("<th>As designed</th><th>Desktop</th>")));
    for (const KeyChange& change : desktopKeyChanges()) {
        const CommandRow* row = findCommand(change.item);
        ASSERT_TRUE(row);
        const QString caption = QLatin1Char('"') + QString(row->caption).remove(QLatin1Char('&')) + QLatin1Char('"');
        const QString expected = QStringLiteral("<td>%1</td><td>%2</td><td>%3")
                                     .arg(row->shortcut, change.keys.join(QStringLiteral(" or ")), caption);
        EXPECT_TRUE(table.contains(expected)) << expected.toStdString();
    }
}

}  // namespace
