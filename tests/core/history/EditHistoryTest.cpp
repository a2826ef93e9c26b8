#include "core/history/PageHistories.h"
#include "core/history/TextDiff.h"
#include "core/search/Search.h"
#include "support/CoreFixture.h"
#include "support/RecordingPageView.h"

#include <gtest/gtest.h>

namespace {

struct State {
    QString text;
    Selection selection;
    friend bool operator==(const State&, const State&) = default;
};

State stateOf(const EditSurface& e)
{
    return {e.text(), e.selection()};
}

// A typed change of the buffer, as the page control reports one.
PageChange typed(TextBuffer& buffer, int at, int removed, const QString& added)
{
    PageChange c;
    c.before = buffer.selection();
    c.at = at;
    buffer.select(at, removed);
    c.removed = buffer.selText();
    const auto report = std::exchange(buffer.onPageChange, nullptr);
    buffer.setSelText(added);
    buffer.onPageChange = report;
    c.added = added;
    c.after = buffer.selection();
    c.kind = ChangeKind::Typing;
    return c;
}

class EditHistoryTest : public CoreFixture {
public:
    // The typing cases type through these.
    using CoreFixture::buffer;
    PageHistories& histories() { return core->histories(); }
    EditHistory& history() { return histories().current(); }
    qint64 clock = 0;

protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        histories().setClock([this] { return clock; });
    }
    // Each step taken back gives the states before it, last first, and
    // taken forward again the states after it; no step is left either way.
    void expectSteps(const std::vector<State>& states)
    {
        ASSERT_EQ(history().stepCount(), states.size() - 1);
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(histories().undo(buffer));
            EXPECT_EQ(stateOf(buffer), states[i - 1]) << "undoing step " << i;
        }
        EXPECT_FALSE(histories().undo(buffer));
        for (std::size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(histories().redo(buffer));
            EXPECT_EQ(stateOf(buffer), states[i]) << "redoing step " << i;
        }
        EXPECT_FALSE(histories().redo(buffer));
    }
};

TEST(TextDiff, FindsWhatLiesBetweenTheCommonEnds)
{
    const struct {
        const char* before;
        const char* after;
        int at;
        const char* removed;
        const char* added;
    } cases[] = {
        {"abc", "abc", 13, "", ""},      {"abc", "abXc", 12, "", "X"},
        {"abc", "ac", 11, "b", ""},      {"aaa", "aaaa", 13, "", "a"},
        {"", "xy", 10, "", "xy"},        {"abcdef", "aXYf", 11, "bcde", "XY"},
        {"<B>x</B>", "x", 10, "<B>x</B>", "x"},
    };
    for (const auto& c : cases) {
        const PageChange change = changeBetween(QString(c.before), QString(c.after), 10);
        EXPECT_EQ(change.at, c.at) << c.before << " -> " << c.after;
        EXPECT_EQ(change.removed, c.removed) << c.before << " -> " << c.after;
        EXPECT_EQ(change.added, c.added) << c.before << " -> " << c.after;
    }
    // A character typed or deleted beside its like: where the caret was.
    const PageChange typedO = changeBetween(u"wo", u"woo", 10, 11);
    EXPECT_EQ(typedO.at, 11);
    EXPECT_EQ(typedO.added, "o");
    const PageChange backspaced = changeBetween(u"aaa", u"aa", 0, 1);
    EXPECT_EQ(backspaced.at, 1);
    EXPECT_EQ(backspaced.removed, "a");
}

// Which typed changes carry on a run of typing: each key at a place, after
// a pause or a caret move.
TEST_F(EditHistoryTest, TypingRunsEndAtAPauseACaretMoveOrALineBreak)
{
    struct Key {
        int at;
        int removed;
        const char* added;
        qint64 pause = 0;
        bool moved = false;  // the caret was put at `at` first
    };
    constexpr qint64 kPause = EditHistory::kTypingPauseMs;
    const struct {
        const char* name;
        std::vector<Key> keys;
        std::size_t steps;
    } cases[] = {
        {"a word", {{0, 0, "w"}, {1, 0, "o"}, {2, 0, "r"}, {3, 0, "d"}}, 1},
        {"a pause", {{0, 0, "a"}, {1, 0, "b", kPause}}, 2},
        {"just short of a pause", {{0, 0, "a"}, {1, 0, "b", kPause - 1}}, 1},
        {"a caret move", {{0, 0, "ab"}, {1, 0, "x", 0, true}}, 2},
        {"a line break and on", {{0, 0, "a"}, {1, 0, "\n"}, {2, 0, "b"}}, 3},
        {"backspaces", {{0, 0, "abcd"}, {3, 1, ""}, {2, 1, ""}, {1, 1, ""}}, 2},
        {"deletes forward", {{0, 0, "abcd"}, {0, 1, "", 0, true}, {0, 1, ""}}, 2},
        {"typing then deleting", {{0, 0, "ab"}, {1, 1, ""}}, 2},
        {"typing over a selection, then on", {{0, 0, "abc"}, {0, 2, "X", 0, true}, {1, 0, "y"}}, 2},
    };
    for (const auto& c : cases) {
        buffer.setText(QString());
        history().clear(true);
        clock = 0;
        for (const Key& k : c.keys) {
            clock += k.pause;
            if (k.moved)
                buffer.setSelStart(k.at);
            histories().record(typed(buffer, k.at, k.removed, QString::fromUtf8(k.added)));
        }
        EXPECT_EQ(history().stepCount(), c.steps) << c.name;
    }
    // An edit that is no typing ends the run too.
    buffer.setText(QString());
    history().clear(true);
    histories().record(typed(buffer, 0, 0, "a"));
    buffer.setSelText("B");
    histories().record(typed(buffer, 2, 0, "c"));
    EXPECT_EQ(history().stepCount(), 3u);
}

TEST_F(EditHistoryTest, ARunOfTypingIsTakenBackWholeWithItsCaret)
{
    buffer.setText("<p></p>");
    buffer.setSelStart(3);
    const State start = stateOf(buffer);
    for (int i = 0; i < 5; ++i)
        histories().record(typed(buffer, 3 + i, 0, QString(QChar(u'a' + i))));
    const State typedState = stateOf(buffer);
    histories().record(typed(buffer, 7, 1, ""));
    histories().record(typed(buffer, 6, 1, ""));
    expectSteps({start, typedState, {"<p>abc</p>", {6, 0}}});
}

// A group's changes, forwards (a replace run) or in any order (edits made
// last first), are one step; repeated texts are kept once.
TEST_F(EditHistoryTest, AGroupOfChangesIsOneStepInEitherOrder)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> places;  // where, how many characters
        QStringList texts;
    } cases[] = {
        {"forwards, one replacement", {{0, 1}, {2, 1}, {4, 1}, {6, 1}}, {"bb", "bb", "bb", "bb"}},
        {"forwards, deletions", {{0, 2}, {1, 1}, {3, 2}}, {"", "", ""}},
        {"forwards, texts that vary", {{1, 1}, {4, 0}, {5, 3}}, {"XY", "", "Z"}},
        {"last first", {{6, 1}, {3, 2}, {0, 1}}, {"<6>", "", "<0>"}},
        {"to and fro", {{5, 2}, {1, 1}, {7, 0}, {0, 3}}, {"q", "rr", "s", ""}},
    };
    for (const auto& c : cases) {
        buffer.setText("a-a-a-a-a");
        history().clear(true);
        buffer.select(2, 3);
        const State before = stateOf(buffer);
        core->beginEditGroup();
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            buffer.select(c.places[i].first, c.places[i].second);
            buffer.setSelText(c.texts[qsizetype(i)]);
        }
        buffer.select(1, 1);
        core->endEditGroup();
        SCOPED_TRACE(c.name);
        expectSteps({before, stateOf(buffer)});
    }
}

TEST_F(EditHistoryTest, ReplaceAndStripTagsAreOneStepEach)
{
    RecordingPageView pageView;
    Search search(*core, pageView);
    buffer.setText("<b>a</b> a <i>a</i>");
    buffer.setSelStart(4);
    const State start = stateOf(buffer);
    ReplaceFields fields;
    fields.text = "a";
    fields.replacement = "A";
    fields.confirm = false;
    search.replace(fields, [] { return ReplaceAnswer::Yes; });
    ASSERT_EQ(buffer.text(), "<b>A</b> A <i>A</i>");
    const State replaced = stateOf(buffer);

    // Asked at each match: the answered run is one step too.
    fields.text = "A";
    fields.replacement = "zz";
    fields.confirm = true;
    int asked = 0;
    search.replace(fields, [&] { return ++asked == 2 ? ReplaceAnswer::No : ReplaceAnswer::Yes; });
    ASSERT_EQ(buffer.text(), "<b>zz</b> A <i>zz</i>");
    const State answered = stateOf(buffer);

    expectSteps({start, replaced, answered});

    // Taken back, the selection the command was given comes back.
    buffer.select(0, buffer.length());
    const State all = stateOf(buffer);
    search.stripTags();
    ASSERT_EQ(buffer.text(), "zz A zz");
    const State stripped = stateOf(buffer);
    ASSERT_TRUE(histories().undo(buffer));
    EXPECT_EQ(stateOf(buffer), all);
    ASSERT_TRUE(histories().redo(buffer));
    EXPECT_EQ(stateOf(buffer), stripped);
    EXPECT_EQ(history().stepCount(), 3u);
}

TEST_F(EditHistoryTest, TheInsertionUndoFirstIsAnEditTheHistoryTakesBack)
{
    buffer.setText("x");
    buffer.select(0, 1);
    run("bold");
    ASSERT_EQ(buffer.text(), "<B>x</B>");
    run("undo");
    EXPECT_EQ(buffer.text(), "x");
    EXPECT_EQ(view.caption("undo"), "Redo");
    ASSERT_TRUE(histories().undo(buffer));
    EXPECT_EQ(buffer.text(), "<B>x</B>");
    ASSERT_TRUE(histories().undo(buffer));
    EXPECT_EQ(buffer.text(), "x");
    EXPECT_EQ(buffer.selection(), (Selection{0, 1}));
    EXPECT_FALSE(histories().undo(buffer));
    // The snapshot is the insertion undo's own still: "Redo" brings back what it replaced.
    run("undo");
    EXPECT_EQ(buffer.text(), "<B>x</B>");
    EXPECT_EQ(view.caption("undo"), "Undo");
}

TEST_F(EditHistoryTest, TheHistoryFirstLeavesTheInsertionUndoItsSnapshot)
{
    buffer.setText("x");
    buffer.select(0, 1);
    run("bold");
    ASSERT_TRUE(histories().undo(buffer));
    EXPECT_EQ(buffer.text(), "x");
    EXPECT_EQ(view.caption("undo"), "Undo");
    // Its snapshot is the text before the insertion, which the page shows again.
    run("undo");
    EXPECT_EQ(buffer.text(), "x");
    EXPECT_EQ(view.caption("undo"), "Redo");
    // Nothing changed, so the history can still bring the insertion back.
    ASSERT_TRUE(histories().redo(buffer));
    EXPECT_EQ(buffer.text(), "<B>x</B>");
    run("undo");
    EXPECT_EQ(buffer.text(), "x");
    ASSERT_TRUE(histories().undo(buffer));
    EXPECT_EQ(buffer.text(), "<B>x</B>");
}

TEST_F(EditHistoryTest, TheSavedTextIsFoundAgainByUndoAndRedo)
{
    buffer.setSelText("one");
    history().markSaved();
    buffer.setSelText(" two");
    EXPECT_FALSE(history().atSaved());
    histories().undo(buffer);
    EXPECT_TRUE(history().atSaved());
    histories().undo(buffer);
    EXPECT_FALSE(history().atSaved());
    histories().redo(buffer);
    EXPECT_TRUE(history().atSaved());
    // A typed run does not swallow the saved text.
    histories().record(typed(buffer, 3, 0, "a"));
    histories().undo(buffer);
    EXPECT_TRUE(history().atSaved());
    // Another way from before the saved text: it cannot be reached again.
    histories().undo(buffer);
    buffer.setSelText("other");
    histories().undo(buffer);
    EXPECT_FALSE(history().atSaved());
    EXPECT_FALSE(history().canUndo());
}

TEST_F(EditHistoryTest, TheEntriesFollowThePageOnScreen)
{
    EXPECT_EQ(view.enabled("undoedit"), 0);
    EXPECT_EQ(view.enabled("redoedit"), 0);
    buffer.setSelText("a");
    EXPECT_EQ(view.enabled("undoedit"), 1);
    histories().undo(buffer);
    EXPECT_EQ(view.enabled("undoedit"), 0);
    EXPECT_EQ(view.enabled("redoedit"), 1);
    histories().setCurrent(2);
    EXPECT_EQ(view.enabled("redoedit"), 0);
    histories().setCurrent(1);
    EXPECT_EQ(view.enabled("redoedit"), 1);
    // A change the control could not say empties the history.
    histories().record({0, {}, {}, {}, {}, ChangeKind::Lost});
    EXPECT_EQ(view.enabled("redoedit"), 0);
    EXPECT_FALSE(history().atSaved());
}

// The memory kept: per page and in all, the oldest steps first; a step
// larger than a page may keep is not kept, nor the rest of its group.
TEST_F(EditHistoryTest, MemoryIsBoundedOldestStepsFirst)
{
    constexpr qint64 kPage = 64 * 1024;
    histories().setLimits(kPage, 3 * kPage);
    const QString chunk(8 * 1024, QLatin1Char('x'));  // 16 KiB a step
    for (int i = 0; i < 6; ++i)
        buffer.setSelText(chunk);
    EXPECT_LE(history().bytes(), kPage);
    EXPECT_EQ(history().stepCount(), 3u);
    // The newest steps stayed: taking them back leaves the oldest in the page.
    while (histories().undo(buffer)) {
    }
    EXPECT_EQ(buffer.length(), 3 * chunk.size());
    for (int i = 0; i < 3; ++i)
        histories().redo(buffer);
    EXPECT_EQ(buffer.length(), 6 * chunk.size());

    // Across pages: page 1's steps are the oldest, and go first, then page 2's.
    for (int page = 2; page <= 5; ++page) {
        histories().setCurrent(page);
        buffer.setText(QString());
        for (int i = 0; i < 3; ++i)
            buffer.setSelText(chunk);
    }
    EXPECT_LE(histories().bytes(), 3 * kPage);
    EXPECT_EQ(histories().at(1).stepCount(), 0u);
    EXPECT_GE(histories().at(2).stepCount(), 1u);
    EXPECT_LT(histories().at(2).stepCount(), 3u);
    EXPECT_EQ(histories().at(3).stepCount(), 3u);
    EXPECT_EQ(histories().at(5).stepCount(), 3u);

    // Too large a step: the history starts again after it.
    histories().setCurrent(6);
    buffer.setText(QString());
    buffer.setSelText("a");
    core->beginEditGroup();
    buffer.setSelText(QString(kPage, QLatin1Char('y')));
    buffer.setSelText("b");
    core->endEditGroup();
    EXPECT_EQ(history().stepCount(), 0u);
    EXPECT_FALSE(history().atSaved());
    buffer.setSelText("c");
    EXPECT_EQ(history().stepCount(), 1u);
}

}  // namespace
