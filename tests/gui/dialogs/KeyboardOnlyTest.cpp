#include "gui/MainWindowFixture.h"

#include "core/settings/SettingsFile.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>

#include <set>

// Every dialog and tool window that holds a bar or puts tags in, used with the
// keyboard alone: Tab reaches each bar, which shows that it has the keyboard
// and moves with the arrows as its thumb does; Enter inserts, Esc closes, and
// the page then has the keyboard and takes the next words typed.
namespace {

struct KeyboardCase {
    const char* item;    // what opens it
    const char* window;  // its name
    bool modal;
    // Enter on a bar leaves this on an empty page (null: anything but
    // nothing); with `enterOn`, Tab goes on to that button for Enter.
    const char* inserted;
    const char* enterOn = nullptr;
    // Custom tag 1 is set before it opens.
    bool customTag = false;
};

std::ostream& operator<<(std::ostream& os, const KeyboardCase& c) { return os << c.window; }

const KeyboardCase kCases[] = {
    {"asciichar", "asciiform", true, "&#160;"},
    {"imageinsert", "imgsrc", true, nullptr},
    {"line1", "insertline", true, nullptr},
    {"mainheading", "heading", false, nullptr},
    // Saves the custom tags and puts nothing in.
    {"customize", "customform", true, ""},
    // No bars: Tab and Enter alone.
    {"linkto", "Link", true, nullptr},
    {"email", "mailto", true, nullptr},
    {"labelinsert", "lab", true, nullptr},
    {"Body", "bodyform", false, nullptr},
    {"table", "Inserttable", false, nullptr, "Command2"},
    {"form", "Insertform", false, nullptr, "Command3"},
    {"customtoolbox", "custtool", false, "<Q></Q>", "Command1_1", true},
};

class KeyboardUse : public MainWindowTest {
protected:
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void press(Qt::Key key) { QTest::keyClick(focus(), key); }

    // Runs `use` on the window once it is open and has the keyboard.
    void openThen(const KeyboardCase& c, const std::function<void(QWidget*)>& use)
    {
        if (c.modal) {
            whenModal([use](QWidget* w) {
                ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
                use(w);
            });
            action(c.item)->trigger();
            return;
        }
        action(c.item)->trigger();
        auto* w = find<QWidget>(c.window);
        ASSERT_TRUE(w);
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
        use(w);
    }

    // Tabs once round the window; each bar reached is checked and moved.
    static std::set<QScrollBar*> tabRound(QWidget* w, QStringList& faults)
    {
        std::set<QScrollBar*> reached;
        QWidget* first = focus();
        for (int i = 0; i < 60; ++i) {
            if (auto* bar = qobject_cast<QScrollBar*>(focus()); bar && !reached.count(bar)) {
                reached.insert(bar);
                checkBar(bar, faults);
            }
            press(Qt::Key_Tab);
            if (focus() == first || !w->isAncestorOf(focus()))
                break;
        }
        return reached;
    }

    static void checkBar(QScrollBar* bar, QStringList& faults)
    {
        const QString name = bar->objectName();
        // The focus mark: the bar looks otherwise with the keyboard than without.
        bar->clearFocus();
        const QImage unfocused = bar->grab().toImage();
        bar->setFocus();
        const QImage focused = bar->grab().toImage();
        if (focused == unfocused)
            faults << name + " shows no focus";
        const int start = bar->value();
        const int step = bar->singleStep();
        const int low = qMax(start - step, bar->minimum());
        press(Qt::Key_Left);
        if (bar->value() != low)
            faults << name + QStringLiteral(": Left gave %1, not %2").arg(bar->value()).arg(low);
        const int high = qMin(low + step, bar->maximum());
        press(Qt::Key_Right);
        if (bar->value() != high)
            faults << name + QStringLiteral(": Right gave %1, not %2").arg(bar->value()).arg(high);
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        if (bar->value() != high)
            faults << name + QStringLiteral(": Down, Up gave %1, not %2").arg(bar->value()).arg(high);
        if (bar->minimum() < high && high < bar->maximum()) {
            press(Qt::Key_Up);
            if (bar->value() != high + step)
                faults << name + ": Up does not raise the value";
            press(Qt::Key_Down);
        }
    }

    // The main window is active and the words typed reach the page.
    void pageTakesTyping()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
        ASSERT_TRUE(focus());
        const QString before = editor()->text();
        QTest::keyClicks(focus(), "next words");
        EXPECT_EQ(editor()->text().size(), before.size() + 10) << editor()->text().toStdString();
        EXPECT_TRUE(editor()->text().contains("next words")) << editor()->text().toStdString();
    }
};

class KeyboardOnlyTest : public KeyboardUse,
                         public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardOnlyTest, TabAndArrowsReachEveryBarEnterInsertsEscCloses)
{
    const KeyboardCase& c = GetParam();
    if (c.customTag) {
        Settings s;
        s.customTags[0] = {QStringLiteral("Quote"), QStringLiteral("<Q>"), QStringLiteral("</Q>")};
        writeFile("tglm.ini", writeSettings(s));
        window->loadSettings();
    }
    setPage("");
    QStringList faults;
    std::set<QScrollBar*> reached, all;
    openThen(c, [&](QWidget* w) {
        // The bars of the window, not those of its text boxes.
        for (QScrollBar* bar : w->findChildren<QScrollBar*>())
            if (bar->isVisibleTo(w) && bar->parentWidget() != nullptr &&
                !qobject_cast<QAbstractScrollArea*>(bar->parentWidget()->parentWidget()))
                all.insert(bar);
        reached = tabRound(w, faults);
        if (c.enterOn) {
            for (int i = 0; i < 60 && focus()->objectName() != c.enterOn; ++i)
                press(Qt::Key_Tab);
        } else if (auto bar = all.begin(); bar != all.end()) {
            (*bar)->setFocus();
        }
        press(Qt::Key_Return);
    });
    EXPECT_EQ(reached, all);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
    if (c.inserted)
        EXPECT_EQ(editor()->text(), c.inserted);
    else
        EXPECT_FALSE(editor()->text().isEmpty()) << "Enter put nothing in";
    pageTakesTyping();

    // Esc closes it without a word more, and the keyboard is the page's again.
    const QString page = editor()->text();
    QPointer<QWidget> opened;
    openThen(c, [&](QWidget* w) {
        opened = w;
        press(Qt::Key_Escape);
    });
    EXPECT_TRUE(!opened || !opened->isVisible());
    EXPECT_EQ(editor()->text(), page);
    pageTakesTyping();
}

// The Body dialog's colours chosen with the keyboard: Space on Select...
// opens the picker, whose bars take Tab and the arrows, and Enter hands the
// colour to the box.
TEST_F(KeyboardUse, TheColourPickerIsUsedFromTheKeyboard)
{
    setPage("");
    action("Body")->trigger();
    auto* body = find<QWidget>("bodyform");
    ASSERT_TRUE(body);
    ASSERT_TRUE(QTest::qWaitFor([body] { return QApplication::activeWindow() == body; }));
    for (int i = 0; i < 60 && focus()->objectName() != "Command4"; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(focus()->objectName(), "Command4");
    press(Qt::Key_Space);
    auto* picker = find<QWidget>("selectcolour");
    ASSERT_TRUE(picker);
    ASSERT_TRUE(QTest::qWaitFor([picker] { return QApplication::activeWindow() == picker; }));
    QStringList faults;
    EXPECT_EQ(tabRound(picker, faults).size(), 3u);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
    for (int i = 0; i < 60 && focus()->objectName() != "HScroll1"; ++i)
        press(Qt::Key_Tab);
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(body->findChild<QLineEdit*>("Text2")->text(), "ABAAAA");
}

INSTANTIATE_TEST_SUITE_P(Windows, KeyboardOnlyTest, ::testing::ValuesIn(kCases));

}  // namespace
