/*
 * Runs find, find next, find previous, replace and tag stripping on the fixture's text buffer and
 * reads the outcome back from there: a match shows as the selection, a replacement as changed
 * text. The message for the person is read from the recording page view. Tests set the text and
 * then the caret before a search, because the caret decides where a search that does not begin at
 * the top starts. Replace also takes a callback that answers for the person at each match.
 */
#include "core/search/Search.h"
#include "support/CoreFixture.h"
#include "support/FindCases.h"
#include "support/RecordingPageView.h"
#include "support/StripCases.h"

#include <gtest/gtest.h>

namespace {

class SearchTest : public CoreFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because Search is built on the fixture's core.
        CoreFixture::SetUp();
        search = std::make_unique<Search>(*core, pageView);
        // Each selection change the buffer reports refreshes the command state, so the checks on
        // "undo" see a state that followed the search's own moves.
        buffer.onSelChange = [this] { core->updateCommandState(); };
    }
    // Takes the replacement before the text to find, the reverse of ReplaceFields. All three are
    // plain strings, so a swapped pair still compiles. Case is ignored in every call made through
    // here.
    void replace(const char* text, const char* with, const char* find, bool fromStart = true,
                 bool wholeWords = false, bool confirm = false, QList<ReplaceAnswer> answers = {})
    {
        buffer.setText(text);
        ReplaceFields f{find, with, fromStart, true, wholeWords, confirm};
        // The match is already selected when the question comes, so the selection start tells
        // which match is being offered. When the answers run out the reply is Cancel, which ends
        // the run. The list of offsets is not emptied here; a test that calls twice clears it in
        // between.
        search->replace(f, [&answers, this] {
            asked.append(buffer.selStart());
            return answers.isEmpty() ? ReplaceAnswer::Cancel : answers.takeFirst();
        });
    }

    RecordingPageView pageView;
    std::unique_ptr<Search> search;
    QList<int> asked;  // where each question was asked
};

TEST_F(SearchTest, OptionsValue)
{
    // The first argument is ignore case, the second whole words.
    EXPECT_EQ(findOptions(true, false), kAny);
    EXPECT_EQ(findOptions(true, true), kWord);
    EXPECT_EQ(findOptions(false, false), kCase);
    EXPECT_EQ(findOptions(false, true), kWordCase);
}

TEST_F(SearchTest, FindNextWalksOverlappingMatches)
{
    // In "aaa" the matches of "aa" start at 0 and 1. The second is found only because the search
    // resumes one character past the last start, not past its end.
    buffer.setText("aaa");
    FindFields f{"aa", true, true, false};
    search->runFind(f);
    EXPECT_EQ(buffer.selStart(), 0);
    EXPECT_EQ(pageView.statusText, "Match found!");
    ASSERT_TRUE(search->findNext(f));
    EXPECT_EQ(buffer.selStart(), 1);
    EXPECT_EQ(buffer.selLength(), 2);
    // After the last match the selection stays, and the message says so again and again.
    search->findNext(f);
    EXPECT_EQ(pageView.statusText, "No more matches found for 'aa'.");
    EXPECT_EQ(buffer.selStart(), 1);
    EXPECT_EQ(buffer.selLength(), 2);
    // Cleared so that the next check proves the message is written anew and is not left from the
    // call before.
    pageView.statusText.clear();
    search->findNext(f);
    EXPECT_EQ(pageView.statusText, "No more matches found for 'aa'.");
}

TEST_F(SearchTest, WhereEachSearchStarts)
{
    // The dialog's Okay, Find Next or Find Previous.
    enum How { Okay, Next, Previous };
    // The fields are the text, from the start, ignore case and whole words. An expected offset of
    // -1 means no match. With the caret at 0 in "ab ab", a search down starts at 1 and finds 3;
    // with the caret at 7 in "ab ab ab", the one back finds 6, though that match ends past the
    // caret.
    const struct {
        const char* name;
        const char* text;
        int caret;
        FindFields fields;
        How how;
        int found;
    } cases[] = {
        {"find first finds offset 0", "table x", 3, {"table", true, true, true}, Okay, 0},
        {"find next skips a match at the caret", "ab ab", 0, {"ab", false, true, true}, Okay, 3},
        {"find next always from one past the caret", "ab ab", 0, {"ab", true, true, true}, Next, 3},
        {"ignore case", "TABLE", 0, {"table", true, true, true}, Okay, 0},
        {"match case", "TABLE", 0, {"table", true, false, true}, Okay, -1},
        {"whole words do not stop inside a word", "table tab", 0, {"tab", true, true, true},
         Okay, 6},
        {"start past the end", "ab", 2, {"b", false, true, false}, Okay, -1},
        // Find Previous: the nearest match that starts before the caret,
        // never round the start of the page.
        {"previous, the one before", "ab ab ab", 7, {"ab", true, true, false}, Previous, 6},
        {"previous skips a match at the caret", "ab ab ab", 6, {"ab", true, true, false}, Previous, 3},
        {"previous, overlapping", "aaaa", 2, {"aa", true, true, false}, Previous, 1},
        {"previous, running past the caret", "xabc", 2, {"abc", true, true, false}, Previous, 1},
        {"previous, none before", "ab ab", 0, {"ab", true, true, false}, Previous, -1},
        {"previous, whole words", "tab table x", 11, {"tab", true, true, true}, Previous, 0},
        {"previous, match case", "Tab tab TAB", 11, {"tab", true, false, false}, Previous, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buffer.setText(c.text);
        buffer.setSelStart(c.caret);
        if (c.how == Next)
            search->findNext(c.fields);
        else if (c.how == Previous)
            search->findPrevious(c.fields);
        else
            search->runFind(c.fields);
        if (c.found < 0) {
            EXPECT_EQ(pageView.statusText,
                      "No more matches found for '" + c.fields.text + "'.");
            // A search that fails must leave the caret where it was.
            EXPECT_EQ(buffer.selStart(), c.caret);
        } else {
            EXPECT_EQ(pageView.statusText, "Match found!");
            EXPECT_EQ(buffer.selStart(), c.found);
        }
    }
}

TEST_F(SearchTest, FindNextWithoutTextSearchesNothing)
{
    buffer.setText("x");
    // Default fields carry no text to find: both calls return false and leave the message empty,
    // unlike a search that ran and found nothing.
    EXPECT_FALSE(search->findNext({}));
    EXPECT_FALSE(search->findPrevious({}));
    EXPECT_EQ(pageView.statusText, "");
}

TEST_F(SearchTest, ReplaceWithoutConfirmation)
{
    // The search goes on behind each replacement. Deleting "ab" from "aabb" at offset 1 leaves
    // "ab", and only the "b" from offset 1 on is still looked at.
    const struct {
        const char* text;
        const char* find;
        const char* with;
        bool wholeWords;
        const char* after;
    } cases[] = {
        {"aaaa", "a", "b", false, "bbbb"},
        {"aabb", "ab", "", false, "ab"},  // the ab formed by the deletion stays
        {"TABLE table", "table", "Tab", true, "Tab Tab"},
        {"a aa a", "a", "b", true, "b aa b"},
        {"xyz", "q", "r", false, "xyz"},
        {"aaa", "a", "aa", false, "aaaaaa"},  // never replaces inside its own text
    };
    for (const auto& c : cases) {
        replace(c.text, c.with, c.find, true, c.wholeWords);
        EXPECT_EQ(buffer.text(), c.after) << c.text;
        // The closing message is the same whether or not anything was replaced.
        EXPECT_EQ(pageView.statusText, QString("No more matches found for '") + c.find + "'.");
    }
    // Replacing takes no undo snapshot.
    EXPECT_EQ(view.enabled("undo"), -1);
}

TEST_F(SearchTest, ReplaceAsksForEachMatch)
{
    // No moves one character on, so overlapping matches are offered in turn.
    replace("aaa", "X", "aa", true, false, true,
            {ReplaceAnswer::No, ReplaceAnswer::Yes});
    // No at 0 moves the search to 1, where Yes turns the last two characters into X.
    EXPECT_EQ(asked, QList<int>({0, 1}));
    EXPECT_EQ(buffer.text(), "aX");
    EXPECT_EQ(pageView.statusText, "No more matches found for 'aa'.");

    // Cancel ends the run: earlier replacements stay, the match stays selected, no message.
    asked.clear();
    // A marker text, to show that a cancelled run writes no message of its own.
    pageView.statusText = "before";
    replace("a a a", "b", "a", true, false, true, {ReplaceAnswer::Yes, ReplaceAnswer::Cancel});
    EXPECT_EQ(buffer.text(), "b a a");
    EXPECT_EQ(buffer.selStart(), 2);
    EXPECT_EQ(buffer.selLength(), 1);
    EXPECT_EQ(pageView.statusText, "before");
}

TEST_F(SearchTest, ReplaceDownStartsPastTheCaret)
{
    buffer.setText("ab ab");
    buffer.setSelStart(0);
    // Not from the start: with the caret at 0 the search begins at 1, so the first "ab" is passed
    // over.
    ReplaceFields f{"ab", "X", false, true, false, false};
    search->replace(f, [] { return ReplaceAnswer::Yes; });
    EXPECT_EQ(buffer.text(), "ab X");
}

TEST_F(SearchTest, StripTags)
{
    // The rows share one buffer, so text and selection are set afresh for each.
    for (const StripCase& c : kStripCases) {
        SCOPED_TRACE(c.name);
        buffer.setText(c.text);
        buffer.setSelStart(c.start);
        buffer.setSelLength(c.length);
        search->stripTags();
        EXPECT_EQ(buffer.text(), c.after);
        EXPECT_EQ(buffer.selStart(), c.selStart);
        EXPECT_EQ(buffer.selLength(), c.selLength);
        // The strip must no longer count as in progress once the call has returned.
        EXPECT_FALSE(core->stripInProgress());
    }
    EXPECT_EQ(view.enabled("undo"), -1);
}

}  // namespace
