/*
 * Drives the core's tag inserter against a text buffer and a recording view, and checks the text,
 * caret, remembered pair, undo snapshot and command states that result. Two tables carry the bulk,
 * one of insertions under given boxes and options, one of tags with their folded forms, and each
 * table has one parameterised body that its rows go through. The single tests cover sequences,
 * where an earlier insertion, box click or selection change decides a later result. Options and
 * boxes are state that outlives a call, so they must be set before the insertion they are meant to
 * affect.
 */
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace {

class InsertTagsTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Without this hook a change of selection would leave the command states as they were, and
        // tests that read them straight after setSelLength would see old values.
        buffer.onSelChange = [this] { core->updateCommandState(); };
    }
    TagInserter& ins() { return core->inserter(); }
};

// One insertion: the text and selection before it, the boxes and options in force, the tags handed
// in, then what is expected after. Rows are filled by position, so a field added in the middle
// shifts the values of every row.
struct InsertCase {
    const char* name;
    const char* text;
    int selStart;
    int selLength;
    bool leftBox;
    bool rightBox;
    // 0 folds to upper case and 1 to lower; the rows with 2 and 9 show other values leaving the
    // tags as given.
    int tagCase;
    // Only 1 puts the caret between the tags; the rows with 0 and 7 put it after them. Around a
    // wrapped selection it goes after the right tag even with 1.
    int placement;
    const char* left;
    const char* right;
    const char* expected;
    // Offset from the start of the new text: in "a<B></B>b" the place between the tags is 1 + 3 =
    // 4, and the place after them 4 + 4 = 8.
    int caret;
    // The pair as it was inserted, so already folded, and empty on a side that a clear box
    // dropped.
    const char* lastLeft;
    const char* lastRight;
};

// GoogleTest finds this operator through the type's namespace and prints the row's name in a
// failure in place of its raw bytes.
std::ostream& operator<<(std::ostream& os, const InsertCase& c) { return os << c.name; }

// A selection overrides the boxes: "xy" gets both tags although Left is clear. Without a selection
// a clear box drops its side. A lone tag counts as the left one, so with Left clear nothing goes
// in and both remembered tags end up empty.
const InsertCase kInsertCases[] = {
    {"caret between the tags", "ab", 1, 0, true, true, 2, 1, "<B>", "</B>", "a<B></B>b", 4,
     "<B>", "</B>"},
    {"caret after the tags", "ab", 1, 0, true, true, 2, 0, "<B>", "</B>", "a<B></B>b", 8,
     "<B>", "</B>"},
    {"other placement counts as after", "ab", 1, 0, true, true, 2, 7, "<B>", "</B>",
     "a<B></B>b", 8, "<B>", "</B>"},
    {"selection wrapped whatever the boxes say", "axyb", 1, 2, false, true, 2, 1, "<B>",
     "</B>", "a<B>xy</B>b", 10, "<B>", "</B>"},
    {"upper case keeps a URL", "", 0, 0, true, true, 0, 1, "<a href=mailto:>", "</a>",
     "<A HREF=mailto:></A>", 16, "<A HREF=mailto:>", "</A>"},
    {"lower case", "", 0, 0, true, true, 1, 0, "<Font Size=+3>", "</Font>",
     "<font size=+3></font>", 21, "<font size=+3>", "</font>"},
    {"other case value leaves the tags", "", 0, 0, true, true, 9, 0, "<Font Size=+3>",
     "</Font>", "<Font Size=+3></Font>", 21, "<Font Size=+3>", "</Font>"},
    {"left box clear inserts the right tag only", "", 0, 0, false, true, 2, 1, "<B>", "</B>",
     "</B>", 0, "", "</B>"},
    {"right box clear inserts the left tag only", "x", 1, 0, true, false, 2, 1, "<B>", "</B>",
     "x<B>", 4, "<B>", ""},
    {"lone tag with the left box clear inserts nothing", "x", 0, 0, false, true, 2, 1, "<Br>",
     "", "x", 0, "", ""},
    {"lone tag leaves the caret after it", "ab", 1, 0, true, true, 2, 1, "<Br>", "",
     "a<Br>b", 5, "<Br>", ""},
};

class InsertTagsCases : public InsertTagsTest,
                        public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTagsCases, InsertsAndRemembers)
{
    const InsertCase& c = GetParam();
    buffer.setText(c.text);
    buffer.setSelStart(c.selStart);
    buffer.setSelLength(c.selLength);
    // Both boxes start ticked, so only a row that wants one clear has to click. No row clears
    // both, because the inserter would tick the other one again.
    if (!c.leftBox)
        ins().clickLeft(false);
    if (!c.rightBox)
        ins().clickRight(false);
    core->options().tagCase = c.tagCase;
    core->options().cursorPlacement = c.placement;

    ins().insertTags(c.left, c.right);

    EXPECT_EQ(buffer.text(), QString(c.expected));
    EXPECT_EQ(buffer.selStart(), c.caret);
    EXPECT_EQ(buffer.selLength(), 0);
    EXPECT_EQ(ins().lastLeftTag(), QString(c.lastLeft));
    EXPECT_EQ(ins().lastRightTag(), QString(c.lastRight));
    // Every call offers Undo of the text as it stood before.
    EXPECT_EQ(view.enabled("undo"), 1);
    EXPECT_EQ(view.caption("undo"), "Undo");
    // This holds for the row that inserts nothing too: its snapshot is the unchanged "x".
    EXPECT_EQ(readBytes(path("tmpundo.tlp")), QByteArray(c.text));
    EXPECT_GE(buffer.focusCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rules, InsertTagsCases, ::testing::ValuesIn(kInsertCases));

TEST_F(InsertTagsTest, TwoEmptyTextsOnlySnapshotAndFocus)
{
    buffer.setText("keep");
    // Gives the inserter a pair to remember, so the checks below can tell a pair left alone from
    // one that was never set.
    ins().insertTags("<I>", "</I>");
    buffer.setText("keep");
    // Taken after the first insertion, which may move the focus as well; only the empty call is
    // counted.
    const int focus = buffer.focusCount();

    ins().insertTags("", "");

    EXPECT_EQ(buffer.text(), "keep");
    EXPECT_EQ(buffer.focusCount(), focus + 1);
    EXPECT_EQ(ins().lastLeftTag(), "<I>");
    EXPECT_EQ(ins().lastRightTag(), "</I>");
    EXPECT_EQ(readBytes(path("tmpundo.tlp")), "keep");
}

TEST_F(InsertTagsTest, RepeatBeforeAnyInsertionInsertsNothingButOffersUndo)
{
    buffer.setText("abc");
    // Undo has been neither offered nor withheld yet, so the 1 below must come from the repeat
    // itself.
    ASSERT_EQ(view.enabled("undo"), -1);

    core->runCommand(QStringLiteral("repeattag"));

    EXPECT_EQ(buffer.text(), "abc");
    EXPECT_EQ(view.enabled("undo"), 1);
    EXPECT_EQ(view.enabled("SSCommand3"), 1);
}

TEST_F(InsertTagsTest, RepeatKeepsTheBlankedSideEvenAfterTheBoxIsTickedAgain)
{
    ins().clickLeft(false);
    ins().insertTags("<B>", "</B>");
    // The first insertion remembered an empty left tag and "</B>". Repeat works from that pair,
    // not from the tags once asked for, so ticking Left again doesn't bring "<B>" back.
    ins().clickLeft(true);
    buffer.setText("");

    core->runCommand(QStringLiteral("repeattag"));

    EXPECT_EQ(buffer.text(), "</B>");
}

TEST_F(InsertTagsTest, RepeatInsertsTheFoldedPairAgain)
{
    core->options().tagCase = 1;
    // Remembers "<b>" and "</b>". The repeat passes these through the folding again, now to upper
    // case, which gives "<B>" and "</B>" around the "x".
    ins().insertTags("<B>", "</B>");
    core->options().tagCase = 0;
    buffer.setText("x");
    buffer.setSelLength(1);

    core->runCommand(QStringLiteral("SSCommand4"));

    // The pair is folded again by the case in force now; the text inside is not.
    EXPECT_EQ(buffer.text(), "<B>x</B>");
}

// Repeat is off only while text is selected and the remembered right tag is empty, as there would
// be nothing to close the selection with. SSCommand4 has to show the same state as repeattag.
TEST_F(InsertTagsTest, RepeatIsWithheldFromASelectionAfterALoneTag)
{
    buffer.setText("some text");
    core->showInitialState();
    EXPECT_EQ(view.enabled("repeattag"), 1);
    EXPECT_EQ(view.enabled("SSCommand4"), 1);

    // Before the first insertion the remembered right tag is empty too.
    buffer.setSelLength(4);
    EXPECT_EQ(view.enabled("repeattag"), 0);
    // Moves to the end of the nine characters, so that the lone tag is added after the text.
    buffer.setSelStart(9);

    ins().insertTags("<Hr>", "");
    EXPECT_EQ(view.enabled("repeattag"), 1);
    buffer.setSelStart(0);
    buffer.setSelLength(4);
    EXPECT_EQ(view.enabled("repeattag"), 0);
    EXPECT_EQ(view.enabled("SSCommand4"), 0);
    buffer.setSelLength(0);
    EXPECT_EQ(view.enabled("repeattag"), 1);
    EXPECT_EQ(view.enabled("SSCommand4"), 1);

    // A pair is offered with or without a selection.
    ins().insertTags("<B>", "</B>");
    buffer.setSelStart(0);
    buffer.setSelLength(3);
    EXPECT_EQ(view.enabled("repeattag"), 1);
}

// The steps run on one inserter and each starts from the boxes the last one left, so their order
// matters. The first step relies on both being ticked at the start.
TEST_F(InsertTagsTest, BoxesSwitchRuleKeepsOneTicked)
{
    struct Step {
        bool onLeft;
        bool tick;
        bool left;
        bool right;
    };
    const Step steps[] = {
        {true, false, false, true},   // clear Left: Right still ticked
        {false, false, true, false},  // clear Right while Left is clear: Left comes back
        {true, false, false, true},   // clear Left while Right is clear: Right comes back
        {false, true, false, true},   // tick Right again: nothing else changes
        {true, true, true, true},
    };
    for (const Step& s : steps) {
        if (s.onLeft)
            ins().clickLeft(s.tick);
        else
            ins().clickRight(s.tick);
        EXPECT_EQ(ins().leftTicked(), s.left);
        EXPECT_EQ(ins().rightTicked(), s.right);
        // The view must follow the box that the rule ticked by itself as well as the one clicked.
        EXPECT_EQ(view.checked("lefttag"), s.left);
        EXPECT_EQ(view.checked("righttag"), s.right);
    }
}

}  // namespace

namespace {

TEST_F(InsertTagsTest, CommandStateIsHeldOffWhileTagsAreStripped)
{
    buffer.setText("abc");
    core->showInitialState();
    core->setStripInProgress(true);
    // The selection hook asks for an update here, but the strip flag holds it off: lefttag stays 1
    // although a selection would turn it off.
    buffer.setSelLength(2);
    core->setNetscapeCommands(false);
    EXPECT_EQ(view.enabled("lefttag"), 1);
    EXPECT_EQ(view.enabled("blink"), 1);
    core->setStripInProgress(false);
    // Brings the states up to date once the flag is down: with two characters selected, lefttag
    // goes to 0 and cut to 1.
    core->updateCommandState();
    EXPECT_EQ(view.enabled("lefttag"), 0);
    EXPECT_EQ(view.enabled("cut"), 1);
}

// A pair of tags and what each case makes of it.
struct CaseFold {
    const char* name;
    QString left;
    QString right;
    // Left and right tag joined, as they stand side by side in an empty buffer.
    QString upper;
    QString lower;
};

std::ostream& operator<<(std::ostream& os, const CaseFold& c) { return os << c.name; }

// Names of tags and attributes fold, but a value folds only where it is a keyword, such as ALIGN,
// METHOD or SHAPE. File names, URLs, titles and field names keep their letters. TYPE depends on
// its tag: CheckBox folds in INPUT, while the "a" of OL stays, since "a" and "A" number a list
// differently. The BASE row has its closing bracket in the right text, so a tag still open at the
// end of the left one must fold too.
const CaseFold kCaseFolds[] = {
    {"file name kept, keyword folded", "<Img Src=images/Logo.png Align=Left>", "",
     "<IMG SRC=images/Logo.png ALIGN=LEFT>", "<img src=images/Logo.png align=left>"},
    {"quoted URL and description kept", "<A Href=\"page.html?A=1&amp;b=2\" Title='Our Page'>",
     "</A>", "<A HREF=\"page.html?A=1&amp;b=2\" TITLE='Our Page'></A>",
     "<a href=\"page.html?A=1&amp;b=2\" title='Our Page'></a>"},
    {"quoted keyword folded", "<Form Method=\"Post\" action=Mail.CGI>", "</Form>",
     "<FORM METHOD=\"POST\" ACTION=Mail.CGI></FORM>",
     "<form method=\"post\" action=Mail.CGI></form>"},
    {"typed text between tags kept", "<B>Note:</B> ", "", "<B>Note:</B> ", "<b>Note:</b> "},
    {"entity kept", "&eacute;", "", "&eacute;", "&eacute;"},
    {"comment kept", "<!-- Keep Me -->", "", "<!-- Keep Me -->", "<!-- Keep Me -->"},
    {"value-less names and a check type", "<Input Type=CheckBox Name=Agree Checked>", "",
     "<INPUT TYPE=CHECKBOX NAME=Agree CHECKED>", "<input type=checkbox name=Agree checked>"},
    {"list numbering letter kept", "<OL type=a>", "</OL>", "<OL TYPE=a></OL>", "<ol type=a></ol>"},
    {"open base tag keeps its URL", "<Base href=Http://", ">", "<BASE HREF=Http://>",
     "<base href=Http://>"},
    {"mail-to text kept", "<Address><A HREF=mailto:Ann@Example.org>Ann Smith", "</A></Address>",
     "<ADDRESS><A HREF=mailto:Ann@Example.org>Ann Smith</A></ADDRESS>",
     "<address><a href=mailto:Ann@Example.org>Ann Smith</a></address>"},
    {"valign clear shape", "<TD VAlign=Top><Br Clear=All><Area Shape=Rect Href=X.htm>", "",
     "<TD VALIGN=TOP><BR CLEAR=ALL><AREA SHAPE=RECT HREF=X.htm>",
     "<td valign=top><br clear=all><area shape=rect href=X.htm>"},
    {"a lone < is text", "a < B", "", "a < B", "a < B"},
};

class TagCaseCases : public InsertTagsTest, public ::testing::WithParamInterface<CaseFold> {};

TEST_P(TagCaseCases, FoldsNamesAndKeywordsOnly)
{
    const CaseFold& c = GetParam();
    // "As written" leaves the tags alone.
    const std::pair<int, QString> settings[] = {
        {0, c.upper}, {1, c.lower}, {2, c.left + c.right}};
    for (const auto& [tagCase, want] : settings) {
        SCOPED_TRACE(tagCase);
        // Empties the page between settings, or the tags of the last round would still be in the
        // text compared.
        buffer.setText("");
        core->options().tagCase = tagCase;
        ins().insertTags(c.left, c.right);
        EXPECT_EQ(buffer.text(), want);
        EXPECT_EQ(ins().lastLeftTag() + ins().lastRightTag(), want);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TagCaseCases, ::testing::ValuesIn(kCaseFolds));

}  // namespace
