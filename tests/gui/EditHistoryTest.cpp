// The page's edit history through the real window: every kind of edit taken
// back and done again step by step, with its text, caret and selection.
#include "core/history/PageHistories.h"
#include "core/pages/PageCommands.h"
#include "gui/MainWindowFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

#include <optional>

namespace {

struct State {
    QString text;
    int selStart = 0;
    int selLength = 0;
    friend bool operator==(const State&, const State&) = default;
};

// The page as a step found it and as it left it.
struct Step {
    State before;
    State after;
};

void PrintTo(const State& s, std::ostream* os)
{
    *os << '"' << s.text.left(60).toStdString() << "\" selection " << s.selStart << '+'
        << s.selLength;
}

class EditHistoryTest : public MainWindowTest {
public:
    // The edit cases work through these.
    using MainWindowTest::answerFileDialog;
    using MainWindowTest::answerMessageBox;
    using MainWindowTest::editor;
    using MainWindowTest::path;
    using MainWindowTest::window;
    using MainWindowTest::button;
    qint64 clock = 0;
    State first;
    std::vector<Step> steps;
    std::optional<State> begun;

    State now() const { return {editor()->text(), editor()->selStart(), editor()->selLength()}; }
    State last() const { return steps.empty() ? first : steps.back().after; }
    // A step begins where the caret was moved to (else where the last one ended) ...
    void begin() { begun = now(); }
    // ... and ends here.
    void mark()
    {
        steps.push_back({begun.value_or(last()), now()});
        begun.reset();
    }
    void type(const QString& keys) { QTest::keyClicks(editor(), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(editor(), k, m); }
    void trigger(const char* item) { action(QString::fromLatin1(item))->trigger(); }
    // Keys typed as one run, a step of its own.
    void typeStep(const QString& keys)
    {
        type(keys);
        mark();
    }
    // A command that is a step of its own.
    void step(const char* item)
    {
        trigger(item);
        mark();
    }
    // A page set by the program, where the history starts.
    void start(const QString& text, int selStart = 0, int selLength = 0)
    {
        setPage(text, selStart, selLength);
        window->core().histories().clear(1, false);
        first = now();
        steps.clear();
        begun.reset();
    }
    // Replace from the start, asked at each match when there are answers.
    void replace(const QString& what, const QString& with,
                 QList<QMessageBox::StandardButton> answers = {})
    {
        whenModal([this, what, with, answers](QWidget* w) {
            ASSERT_EQ(w->objectName(), "replaceform");
            w->findChild<QLineEdit*>("findtext")->setText(what);
            w->findChild<QLineEdit*>("Text1")->setText(with);
            w->findChild<QCheckBox*>("Check2")->setChecked(false);
            w->findChild<QCheckBox*>("Check3")->setChecked(!answers.isEmpty());
            answerQuestions(answers);
            w->findChild<QPushButton*>("Command1")->click();
        });
        trigger("replace");
    }
    void answerQuestions(QList<QMessageBox::StandardButton> buttons)
    {
        if (buttons.isEmpty())
            return;
        whenModal([this, buttons](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            QList<QMessageBox::StandardButton> rest = buttons;
            const QMessageBox::StandardButton answer = rest.takeFirst();
            answerQuestions(rest);
            box->button(answer)->click();
        });
    }
    // Text dropped from another program at the character `at`.
    void dropText(const QString& text, int at)
    {
        QTextCursor c = editor()->textCursor();
        c.setPosition(at);
        const QPoint place = editor()->cursorRect(c).center();
        QMimeData data;
        data.setText(text);
        QWidget* target = editor()->viewport();
        QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(place), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    // Undo Edit back to the start and Redo Edit to the end, a step at a
    // time, each landing on the page as the step found or left it; the
    // entries go off at either end.
    void expectSteps(const char* name)
    {
        SCOPED_TRACE(name);
        ASSERT_FALSE(steps.empty());
        for (std::size_t i = steps.size(); i > 0; --i) {
            ASSERT_TRUE(action("undoedit")->isEnabled()) << "step " << i;
            trigger("undoedit");
            EXPECT_EQ(now(), steps[i - 1].before) << "undoing step " << i;
        }
        EXPECT_FALSE(action("undoedit")->isEnabled());
        EXPECT_EQ(editor()->text(), first.text);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            ASSERT_TRUE(action("redoedit")->isEnabled()) << "step " << i + 1;
            trigger("redoedit");
            EXPECT_EQ(now(), steps[i].after) << "redoing step " << i + 1;
        }
        EXPECT_FALSE(action("redoedit")->isEnabled());
    }

protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window->core().histories().setClock([this] { return clock; });
    }
};

const struct EditCase {
    const char* name;
    std::function<void(EditHistoryTest&)> edit;
} kEdits[] = {
    {"typing in runs",
     [](EditHistoryTest& t) {
         t.start("<p></p>", 3);
         t.typeStep("Hello");
         t.key(Qt::Key_Left);
         t.begin();
         t.typeStep("o");
         t.key(Qt::Key_Return);
         t.mark();
         t.typeStep("world");
         t.clock += EditHistory::kTypingPauseMs;
         t.typeStep("!!");
         t.key(Qt::Key_Backspace);
         t.key(Qt::Key_Backspace);
         t.key(Qt::Key_Backspace);
         t.mark();
         t.key(Qt::Key_Home);
         t.begin();
         t.key(Qt::Key_Delete);
         t.key(Qt::Key_Delete);
         t.mark();
         // Typing over a selection takes it in the run.
         t.editor()->select(1, 3);
         t.begin();
         t.typeStep("xy");
     }},
    {"a line break at the very end of the page",
     [](EditHistoryTest& t) {
         t.start("line\n", 5);
         t.key(Qt::Key_Return);
         t.mark();
         t.typeStep("x");
     }},
    {"tag insertions",
     [](EditHistoryTest& t) {
         t.start("a word", 2, 4);
         t.step("bold");
         t.key(Qt::Key_End);
         t.begin();
         t.trigger("Breakinsert");
         t.mark();
         t.step("repeattag");
         t.key(Qt::Key_B, Qt::ControlModifier);  // by its key
         t.mark();
     }},
    {"a dialog's insertion",
     [](EditHistoryTest& t) {
         t.start("ab", 1);
         whenModal([](QWidget* w) {
             QTest::keyClicks(w->findChild<QLineEdit*>("Text1"), "top");
             w->findChild<QPushButton*>("Command1")->click();
         });
         t.trigger("labelinsert");
         ASSERT_EQ(t.editor()->text(), "a<A ID=top>b");
         t.mark();
     }},
    {"a dialog from a button's right click, which takes out the selection first",
     [](EditHistoryTest& t) {
         t.start("see here now", 4, 4);
         whenModal([](QWidget* w) {
             ASSERT_EQ(w->objectName(), "Link");
             w->findChild<QLineEdit*>("Text1")->setText("there");
             w->findChild<QLineEdit*>("Text2")->setText("x.html");
             w->findChild<QPushButton*>("Command1")->click();
         });
         QTest::mouseClick(t.button("Command26"), Qt::RightButton);
         ASSERT_EQ(t.editor()->text(), "see <A HREF=x.html>there</A> now");
         t.mark();
     }},
    {"replace without questions",
     [](EditHistoryTest& t) {
         t.start("<td>a</td><td>b</td>", 7);
         t.replace("td", "TH");
         ASSERT_EQ(t.editor()->text(), "<TH>a</TH><TH>b</TH>");
         t.mark();
     }},
    {"a run of answered replacements",
     [](EditHistoryTest& t) {
         t.start("x y x y x", 2, 1);
         t.replace("x", "zz", {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel});
         ASSERT_EQ(t.editor()->text(), "zz y x y x");
         t.mark();
     }},
    {"strip tags",
     [](EditHistoryTest& t) {
         t.start("keep <B>bold</B> and <I>it</I>\n<P>next", 5, 30);
         t.trigger("striptags");
         ASSERT_EQ(t.editor()->text(), "keep bold and it\nnext");
         t.mark();
     }},
    {"cut and paste",
     [](EditHistoryTest& t) {
         t.start("one two three", 4, 4);
         // The clipboard commands act where the focus is.
         t.window->activateWindow();
         ASSERT_TRUE(QTest::qWaitFor([&t] { return QApplication::activeWindow() == t.window.get(); }));
         t.editor()->setFocus();
         ASSERT_EQ(QApplication::focusWidget(), t.editor());
         t.step("cut");
         t.key(Qt::Key_End);
         t.begin();
         t.step("paste");
         t.key(Qt::Key_Home);
         t.begin();
         t.key(Qt::Key_V, Qt::ControlModifier);  // by the control's own key
         t.mark();
         t.editor()->select(0, 3);
         t.begin();
         t.key(Qt::Key_X, Qt::ControlModifier);
         t.mark();
     }},
    {"a drop",
     [](EditHistoryTest& t) {
         t.start("one three", 0);
         t.dropText("two ", 4);
         ASSERT_EQ(t.editor()->text(), "one two three");
         t.mark();
     }},
    {"clear page",
     [](EditHistoryTest& t) {
         t.start("all of it", 3, 2);
         t.answerMessageBox(QMessageBox::Ok);
         t.trigger("clearpage");
         ASSERT_EQ(t.editor()->text(), "");
         t.mark();
         t.typeStep("new");
     }},
    {"the insertion undo's swap",
     [](EditHistoryTest& t) {
         t.start("x", 0, 1);
         t.step("italic");
         t.step("undo");
     }},
    {"a long line held in pieces",
     [](EditHistoryTest& t) {
         QString line;
         while (line.size() < 3 * PageEditor::kLongLine)
             line += QStringLiteral("<td>cell</td>");
         t.start(line, PageEditor::kLongLine + 5);
         t.typeStep("typed");
         t.key(Qt::Key_Backspace);
         t.mark();
         t.editor()->select(100, 2 * PageEditor::kLongLine);
         t.begin();
         t.key(Qt::Key_Delete);
         t.mark();
         t.begin();
         t.replace("cell", "c");
         t.mark();
     }},
};

TEST_F(EditHistoryTest, EveryKindOfEditIsUndoneAndRedoneStepByStep)
{
    for (const EditCase& c : kEdits) {
        c.edit(*this);
        expectSteps(c.name);
    }
}

TEST_F(EditHistoryTest, TheHistoryBelongsToItsPageAcrossSwitchesAndSaves)
{
    auto* pages = find<QScrollBar>("HScroll1");
    start("");
    type("first");
    mark();
    key(Qt::Key_Return);
    mark();
    pages->setValue(2);
    EXPECT_FALSE(action("undoedit")->isEnabled());
    type("other page");
    pages->setValue(1);
    EXPECT_EQ(now(), last());

    // Saved, then undone: unsaved again; redone to the saved text: saved again.
    answerFileDialog(path("page.html"));
    trigger("save");
    ASSERT_EQ(readBytes(path("page.html")), "first\n");
    PageSet& set = window->pageCommands().pages();
    EXPECT_TRUE(set.saved(1));
    trigger("undoedit");
    EXPECT_FALSE(set.saved(1));
    trigger("redoedit");
    EXPECT_TRUE(set.saved(1));
    trigger("undoedit");
    trigger("undoedit");
    EXPECT_EQ(now(), first);
    EXPECT_FALSE(set.saved(1));
    trigger("redoedit");
    trigger("redoedit");
    EXPECT_TRUE(set.saved(1));

    // The other page kept its own.
    pages->setValue(2);
    trigger("undoedit");
    EXPECT_EQ(editor()->text(), "");
    pages->setValue(1);
    EXPECT_EQ(editor()->text(), "first\n");
}

TEST_F(EditHistoryTest, OpenTheRecentFilesAndTheTemplateStartANewHistory)
{
    writeFile("doc.html", "<p>doc</p>");
    writeFile("tglm.std", "<title>&DATE</title>");
    const struct {
        const char* name;
        std::function<void(EditHistoryTest&)> load;
    } loads[] = {
        {"Open", [](EditHistoryTest& t) {
             t.answerFileDialog(t.path("doc.html"));
             t.trigger("Open");
         }},
        {"a recent file", [](EditHistoryTest& t) { t.trigger("old_1"); }},
        {"the standard template", [](EditHistoryTest& t) { t.trigger("standard"); }},
    };
    for (const auto& l : loads) {
        type("typed");
        ASSERT_TRUE(action("undoedit")->isEnabled()) << l.name;
        if (!window->pageCommands().pages().saved(1))
            answerMessageBox(QMessageBox::Ok);
        l.load(*this);
        EXPECT_FALSE(action("undoedit")->isEnabled()) << l.name;
        EXPECT_FALSE(action("redoedit")->isEnabled()) << l.name;
    }
    EXPECT_TRUE(editor()->text().startsWith("<title>")) << editor()->text().toStdString();
}

// Replace throughout a 20 MB page: one step back, one forward, and what the
// history keeps is a small part of the page.
TEST_F(EditHistoryTest, ATwentyMegabytePageReplacedThroughoutIsUndoneInOneStep)
{
    QString page;
    page.reserve(20'000'100);
    // A cell of running text a row, its tags replaced in every row.
    const QString words = QStringLiteral("lorem ipsum dolor sit amet, ").repeated(10);
    for (int row = 0; page.size() < 20'000'000; ++row)
        page += QStringLiteral("<tr><td>%1 %2</td></tr>\n").arg(row).arg(words);
    start(page, 5);
    replace("td", "TH");
    const qsizetype matches = page.count(QStringLiteral("td"));
    ASSERT_EQ(editor()->text().count(QStringLiteral("TH")), matches);
    const State replaced = now();
    const qint64 kept = window->core().histories().bytes();
    EXPECT_GT(kept, 0);
    // A few bytes a match, the texts kept once: no copy of the page.
    EXPECT_LT(kept, 3 * qint64(matches));
    trigger("undoedit");
    EXPECT_EQ(now(), first);
    trigger("redoedit");
    EXPECT_EQ(now(), replaced);
}

// The two undos side by side, in either order, through the window.
TEST_F(EditHistoryTest, TheInsertionUndoAndUndoEditEachDoWhatTheySay)
{
    start("x", 0, 1);
    trigger("bold");
    ASSERT_EQ(editor()->text(), "<B>x</B>");
    trigger("undo");
    EXPECT_EQ(editor()->text(), "x");
    EXPECT_EQ(action("undo")->text().remove('&'), "Redo");
    trigger("undoedit");
    EXPECT_EQ(editor()->text(), "<B>x</B>");
    trigger("undoedit");
    EXPECT_EQ(now(), first);
    EXPECT_EQ(action("undo")->text().remove('&'), "Redo");

    start("y", 0, 1);
    trigger("bold");
    trigger("undoedit");
    EXPECT_EQ(now(), first);
    EXPECT_EQ(action("undo")->text().remove('&'), "Undo");
    // Its snapshot is the text before the insertion: the page stays as it is.
    trigger("undo");
    EXPECT_EQ(editor()->text(), "y");
    trigger("redoedit");
    EXPECT_EQ(editor()->text(), "<B>y</B>");
}

}  // namespace
