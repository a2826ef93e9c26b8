/*
 * Holds the command table against an independent list of what each inserting command should look
 * like and insert. The list is used twice: first to compare the table entries, then to run each
 * command through EditorCore on a text buffer in three letter cases. Further tests cover the
 * commands whose text depends on a preference, a ticked shape or the clock. The last ones check
 * that the notes of the table agree with the command state and that file and window ids are each
 * named by one entry.
 */
#include "core/app/EditorCore.h"
#include "core/commands/CommandPairs.h"
#include "core/commands/CommandState.h"
#include "core/commands/CommandTable.h"
#include "core/text/TextBuffer.h"
#include "support/RecordingView.h"
#include "support/TempDirTest.h"

#include "core/text/TagCase.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Every inserting command as the menus and the toolbar list it: where it sits,
// its caption and shortcut, the pair it inserts (with the default settings and
// 5 March 1996, 14:07:09), and its toolbar twin.
struct Expected {
    // Empty for the buttons that exist only on the toolbar.
    const char* parent;
    // The name that findCommand and runCommand look up.
    const char* item;
    const char* caption;
    const char* shortcut;
    // Both texts are given before folding, which is also how they are inserted when the case
    // setting is 2.
    const char* left;
    const char* right;
    // An empty string means no twin, and the tests then skip the twin checks.
    const char* twin;
    const char* twinCaption;
};

// Commands that stand alone have an empty right text. The heads of the comment and base entries
// are not complete tags: the caret lands inside them, between the left and the right text. The
// date row has the month first, so 5 March becomes 03-05-1996.
const Expected kExpected[] = {
    {"Document", "html", "HTML", "", "<Html>", "</Html>", "", ""},
    {"Document", "head", "Head", "Ctrl+Shift+F11", "<Head>", "</Head>", "", ""},
    {"Document", "title", "Title", "", "<Title>", "</Title>", "", ""},
    {"Document", "mbase", "Base", "", "<Base href=http://", ">", "", ""},
    {"Document", "comment", "Comment", "", "<!--", "-->", "", ""},
    {"Format", "Paragraph", "Paragraph", "Ctrl+Ins", "<P>", "</P>", "Command14", "P"},
    {"Format", "Breakinsert", "Break", "Shift+Ins", "<Br>", "", "Command16", "Br"},
    {"Format", "Nobreak", "No Break", "Ctrl+Q", "<Nobr>", "</Nobr>", "", ""},
    {"Format", "preform", "Preform", "Ctrl+P", "<Pre>", "</Pre>", "Command25", "Pre"},
    {"Format", "centre", "Centre", "Ctrl+R", "<P align=center>", "</P>", "Command15", "Ctr"},
    {"Format", "rightjustify", "Right Justify", "", "<P align=right>", "</P>", "", ""},
    {"Format", "glossary", "Glossary", "Ctrl+Shift+F1", "<DL>", "</DL>", "Command38", "DL"},
    {"Format", "glossaryhead", "Glossary Header", "Ctrl+Shift+F2", "<DT>", "</DT>", "Command39", "DT"},
    {"Format", "glossarybody", "Glossary Body", "Ctrl+Shift+F3", "<DD>", "</DD>", "Command40", "DD"},
    {"Format", "orderedlist", "Ordered List", "Ctrl+Shift+F4", "<OL>", "</OL>", "Command37", "OL"},
    {"Format", "unorderedlist", "Unordered List", "Ctrl+Shift+F5", "<UL>", "</UL>", "Command36", "UL"},
    {"Format", "listheading", "List Heading", "Shift+F6", "<LH>", "</LH>", "", ""},
    {"Format", "listbullet", "List Item", "Shift+F7", "<Li>", "", "Command17", "List"},
    {"fontsizemenu", "fontsz_1", "+7", "", "<Font Size=+7>", "</Font>", "", ""},
    {"fontsizemenu", "fontsz_2", "+6", "", "<Font Size=+6>", "</Font>", "", ""},
    {"fontsizemenu", "fontsz_3", "+5", "", "<Font Size=+5>", "</Font>", "", ""},
    {"fontsizemenu", "fontsz_4", "+4", "", "<Font Size=+4>", "</Font>", "", ""},
    {"fontsizemenu", "fontsz_5", "+3", "", "<Font Size=+3>", "</Font>", "Command8", "+3"},
    {"fontsizemenu", "fontsz_6", "+2", "", "<Font Size=+2>", "</Font>", "Command9", "+2"},
    {"fontsizemenu", "fontsz_7", "+1", "", "<Font Size=+1>", "</Font>", "Command10", "+1"},
    {"fontsizemenu", "fontsz_8", "-1", "", "<Font Size=-1>", "</Font>", "Command13", "-1"},
    {"fontsizemenu", "fontsz_9", "-2", "", "<Font Size=-2>", "</Font>", "Command12", "-2"},
    {"fontsizemenu", "fontsz_10", "-3", "", "<Font Size=-3>", "</Font>", "Command11", "-3"},
    {"Style", "bold", "Bold", "Ctrl+B", "<B>", "</B>", "Command18", "B"},
    {"Style", "strong", "Strong", "", "<Strong>", "</Strong>", "", ""},
    {"Style", "italic", "Italic", "Ctrl+I", "<I>", "</I>", "Command19", "It"},
    {"Style", "underline", "Underline", "Ctrl+W", "<U>", "</U>", "Command20", "U"},
    {"Style", "strike", "Strike Through", "", "<S>", "</S>", "", ""},
    {"Style", "emphasize", "Emphasize", "Ctrl+F", "<Em>", "</Em>", "", ""},
    {"Style", "keyboard", "Keyboard", "Ctrl+D", "<Kbd>", "</Kbd>", "", ""},
    {"Style", "code", "Code", "Ctrl+K", "<Code>", "</Code>", "Command24", "Cd"},
    {"Style", "big", "Big ", "", "<Big>", "</Big>", "Command21", "Big"},
    {"Style", "small", "Small", "", "<Small>", "</Small>", "Command23", "Sml"},
    {"Style", "superscript", "Superscript", "", "<Sup>", "</Sup>", "Command22", "Sup"},
    {"Style", "subscript", "Subscript", "", "<Sub>", "</Sub>", "Command1", "Sub"},
    {"Style", "quote", "Short quotation", "", "<Q>", "</Q>", "", ""},
    {"Style", "variable", "Variable", "", "<Var>", "</Var>", "", ""},
    {"Style", "Definition", "Definition", "", "<Dfn>", "</Dfn>", "", ""},
    {"Style", "Fixedwidth", "Teletype (Fixed Width)", "", "<TT>", "</TT>", "", ""},
    {"Style", "Sample", "Sample", "", "<Samp>", "</Samp>", "", ""},
    {"Style", "blink", "Blink", "", "<Blink>", "</Blink>", "", ""},
    {"Effects", "Isindex", "Isindex", "", "<Isindex>", "", "", ""},
    {"Effects", "insertdate", "Insert Date", "", "03-05-1996", "", "", ""},
    {"Effects", "inserttime", "Insert Time", "", "14:07:09", "", "", ""},
    {"menusymbol", "copyright", "Copyright", "Shift+F9", "&copy;", "", "", ""},
    {"menusymbol", "registered", "Registered", "Shift+F11", "&reg;", "", "", ""},
    {"menusymbol", "leftab", "Left Angle Bracket", "", "&lt;", "", "", ""},
    {"menusymbol", "rightab", "Right Angle Bracket", "", "&gt;", "", "", ""},
    {"maths", "plusorminus", "Plus or Minus", "", "&#177;", "", "", ""},
    {"maths", "power1", "Power1", "", "&#185;", "", "", ""},
    {"maths", "squared", "Squared", "", "&#178;", "", "", ""},
    {"maths", "cubed", "Cubed", "", "&#179;", "", "", ""},
    {"maths", "quarter", "Quarter", "", "&#188;", "", "", ""},
    {"maths", "Half", "Half", "Shift+F12", "&#189;", "", "", ""},
    {"maths", "threequarters", "Three Quarters", "", "&#190;", "", "", ""},
    {"menusymbol", "yen", "Yen", "", "&#165;", "", "", ""},
    {"menusymbol", "cent", "Cent", "", "&#162;", "", "", ""},
    {"menusymbol", "invexclamation", "Inverted Exclamation Mark", "", "&#161;", "", "", ""},
    {"menusymbol", "invquestion", "Inverted Question Mark", "", "&#191;", "", "", ""},
    {"acute", "sacute_1", "a", "", "&aacute;", "", "", ""},
    {"acute", "sacute_2", "e", "", "&eacute;", "", "", ""},
    {"acute", "sacute_3", "i", "", "&iacute;", "", "", ""},
    {"acute", "sacute_4", "o", "", "&oacute;", "", "", ""},
    {"acute", "sacute_5", "u", "", "&uacute;", "", "", ""},
    {"acute", "sacute_6", "y", "", "&yacute;", "", "", ""},
    {"grave", "sgrave_1", "a", "", "&agrave;", "", "", ""},
    {"grave", "sgrave_2", "e", "", "&egrave;", "", "", ""},
    {"grave", "sgrave_3", "i", "", "&igrave;", "", "", ""},
    {"grave", "sgrave_4", "o", "", "&ograve;", "", "", ""},
    {"grave", "sgrave_5", "u", "", "&ugrave;", "", "", ""},
    {"grave", "gsrave", "y", "", "&ygrave;", "", "", ""},
    {"circumflex", "scirc_1", "a", "", "&acirc;", "", "", ""},
    {"circumflex", "scirc_2", "e", "", "&ecirc;", "", "", ""},
    {"circumflex", "scirc_3", "i", "", "&icirc;", "", "", ""},
    {"circumflex", "scirc_4", "o", "", "&ocirc;", "", "", ""},
    {"circumflex", "scirc_5", "u", "", "&ucirc;", "", "", ""},
    {"circumflex", "scirc_6", "y", "", "&ycirc;", "", "", ""},
    {"menusymbol", "cedil", "Cedil", "", "&ccedil;", "", "", ""},
    {"menusymbol", "nonebreakspace", "None Breaking Space", "", "&nbsp;", "", "", ""},
    // Toolbar buttons without a menu entry (left mouse button).
    {"", "Command2", "H1", "", "<H1>", "</H1>", "", ""},
    {"", "Command3", "H2", "", "<H2>", "</H2>", "", ""},
    {"", "Command4", "H3", "", "<H3>", "</H3>", "", ""},
    {"", "Command5", "H4", "", "<H4>", "</H4>", "", ""},
    {"", "Command6", "H5", "", "<H5>", "</H5>", "", ""},
    {"", "Command7", "H6", "", "<H6>", "</H6>", "", ""},
    {"", "Command26", "Link", "", "<A HREF=>", "</A>", "", ""},
    {"", "Command27", "Lab", "", "<A Name=", ">", "", ""},
    {"", "Command28", "Mail", "", "<A HREF=mailto:>", "</A>", "", ""},
    {"", "Command29", "Img", "", "<IMG SRC=>", "", "", ""},
    {"", "Command30", "Line", "", "<Hr>", "", "", ""},
};

// Tells which actions put text into the page. The test below uses it to find table entries that
// the expected list lacks, so an action that inserts text has to be listed here for its commands
// to be covered.
bool inserts(const CommandRow& c)
{
    switch (c.action) {
    case CommandAction::Pair:
    case CommandAction::Centre:
    case CommandAction::ListItem:
    case CommandAction::Date:
    case CommandAction::Time:
        return true;
    default:
        return false;
    }
}

// The check runs both ways. Each expected row must be found in the table with equal fields, and
// each inserting entry of the table must be among the expected items.
TEST(CommandTable, EveryInsertingCommandIsListedWithItsPlaceCaptionShortcutAndTwin)
{
    QSet<QString> expectedItems;
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.item);
        expectedItems.insert(e.item);
        const CommandRow* c = findCommand(e.item);
        // Stops the test when the item is unknown, because the pointer is used right below.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->item, e.item);
        EXPECT_EQ(c->parent, e.parent);
        EXPECT_EQ(c->caption, e.caption);
        EXPECT_EQ(c->shortcut, e.shortcut);
        EXPECT_EQ(c->twin, e.twin);
        EXPECT_EQ(c->twinCaption, e.twinCaption);
        if (*e.twin) {
            // Looking up the twin must give the very same entry, not a copy, so a button and its
            // menu command cannot drift apart.
            EXPECT_EQ(findCommand(e.twin), c);
        }
    }
    // Without this second pass a new inserting command could join the table with no expectation
    // for it.
    for (const CommandRow& c : commandTable()) {
        if (inserts(c)) {
            EXPECT_TRUE(expectedItems.contains(c.item)) << c.item.toStdString() << " not expected";
        }
    }
}

// TempDirTest already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface. TestWithParam would add that base a second time.
class CommandPairsTest : public TempDirTest, public ::testing::WithParamInterface<int> {};

// Runs once for each case setting: 0 folds to upper case, 1 to lower case, and 2 leaves the text
// as listed.
TEST_P(CommandPairsTest, EachCommandInsertsItsPairInTheChosenCase)
{
    const int tagCase = GetParam();
    EditorCore core(workDir());
    TextBuffer buffer;
    core.setActiveEditor(&buffer);
    // Has to be set before the commands run, since the pair is folded while it is inserted.
    core.options().tagCase = tagCase;
    // A fixed clock makes the date and time commands give the same text on each run.
    core.setClock([] { return QDateTime(QDate(1996, 3, 5), QTime(14, 7, 9)); });
    // Builds the expected text with the same folding function that the core module offers, so this
    // test checks that the setting is applied, not how folding works.
    auto fold = [tagCase](QString s) {
        // Names and keywords fold; entities and the base URL keep their case.
        return tagCase == 0   ? foldTagCase(s, TagCase::Upper)
               : tagCase == 1 ? foldTagCase(s, TagCase::Lower)
                              : s;
    };
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.item);
        // Emptied for each command, so the buffer afterwards holds this pair and nothing else.
        buffer.setText("");
        ASSERT_TRUE(core.runCommand(QString(e.item)));
        EXPECT_EQ(buffer.text(), fold(e.left) + fold(e.right));
        // The caret ends between the two tags.
        EXPECT_EQ(buffer.selStart(), fold(e.left).size());
        if (*e.twin) {
            buffer.setText("");
            // Running the button by its own name must insert the same pair as the menu entry.
            core.runCommand(QString(e.twin));
            EXPECT_EQ(buffer.text(), fold(e.left) + fold(e.right));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TagCases, CommandPairsTest, ::testing::Values(0, 1, 2));

TEST(CommandPairs, CentreFollowsTheCentringPreference)
{
    const CommandRow& centre = *findCommand("centre");
    // The first number is the centring preference, the second the list shape and the third the
    // time. Preference 0 aligns a paragraph.
    EXPECT_EQ(commandPair(centre, {0, 1, {}}), (TagPair{"<P align=center>", "</P>"}));
    EXPECT_EQ(commandPair(centre, {1, 1, {}}), (TagPair{"<Center>", "</Center>"}));
    // A value of 5 gives the same pair as 1, so the preference is not limited to 0 and 1.
    EXPECT_EQ(commandPair(centre, {5, 1, {}}), (TagPair{"<Center>", "</Center>"}));
}

TEST(CommandPairs, ListItemTakesTheTickedShape)
{
    const CommandRow& item = *findCommand("listbullet");
    // Shape 1 is the plain item without a type attribute. The other three name their shape.
    const struct { int shape; const char* left; } cases[] = {
        {1, "<Li>"}, {2, "<Li type=Circle>"}, {3, "<Li type=Square>"}, {4, "<Li type=Disc>"}};
    for (const auto& c : cases)
        EXPECT_EQ(commandPair(item, {0, c.shape, {}}), (TagPair{c.left, ""})) << c.shape;
}

TEST(CommandPairs, DateAndTimeArePadded)
{
    // Each part except the year has a single digit, so a missing zero would show. The expected
    // date also fixes the order: month 1, then day 2.
    const QDateTime morning(QDate(2001, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(commandPair(*findCommand("insertdate"), {0, 1, morning}).left, "01-02-2001");
    EXPECT_EQ(commandPair(*findCommand("inserttime"), {0, 1, morning}).left, "03:04:05");
}

class BulletShapeTest : public TempDirTest {};

// Follows one shape choice from the menu to the text. The command must move the tick and leave the
// page alone, and the next list item must then use the chosen shape.
TEST_F(BulletShapeTest, ChoosingAShapeTicksOnlyItAndInsertsNothing)
{
    EditorCore core(workDir());
    TextBuffer buffer("page");
    RecordingView view;
    core.setActiveEditor(&buffer);
    core.setView(&view);
    // Sends the starting ticks to the view, which makes the check of the first shape below
    // meaningful.
    core.showInitialState();
    EXPECT_EQ(view.checked("shape_1"), 1);

    core.runCommand(QStringLiteral("shape_2"));
    EXPECT_EQ(buffer.text(), "page");
    // All four entries are checked, because setting the new tick without clearing the old one
    // would leave two.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(view.checked(QStringLiteral("shape_%1").arg(i)), i == 2) << i;

    core.options().tagCase = 1;
    buffer.setText("");
    // This is the toolbar twin of the list item, so the chosen shape reaches the button as well.
    // With case setting 1 the attribute value is folded too, and Circle becomes circle.
    core.runCommand(QStringLiteral("Command17"));
    EXPECT_EQ(buffer.text(), "<li type=circle>");
}

TEST(CommandTable, SelectionNotesMatchTheCommandState)
{
    // A command that must not run on a selection is disabled with one; its
    // twin shows the entry's action and is never named.
    QHash<QString, bool> withSelection;
    // The Netscape switch is on here, so a command found disabled was not turned off by the
    // switch.
    for (const CommandSetting& s : commandStateFor(true, false, true))
        withSelection[s.item] = s.enabled;
    QHash<QString, bool> netscapeOff;
    // Asks for the settings of the switch alone, without those of a selection.
    for (const CommandSetting& s : netscapeCommandState(false))
        netscapeOff[s.item] = s.enabled;
    for (const CommandRow& c : commandTable()) {
        SCOPED_TRACE(c.item.toStdString());
        if (c.notes & CommandNote::NoSelection) {
            // The fallback is true, so a command that carries the note but is missing from the
            // state fails instead of passing unnoticed.
            EXPECT_EQ(withSelection.value(c.item, true), false);
            if (!c.twin.isEmpty()) {
                // The twin must not be listed at all, whether enabled or disabled.
                EXPECT_FALSE(withSelection.contains(c.twin));
            }
        }
        if (c.notes & CommandNote::Netscape) {
            // The same fallback applies: an entry with this note must be named and turned off when
            // the switch is off.
            EXPECT_EQ(netscapeOff.value(c.item, true), false);
        }
    }
}

TEST(CommandTable, EveryFileAndWindowCommandIsNamedByOneEntry)
{
    // The window binds a handler to each id: an entry given another's id
    // would run that other command, and an id no entry names is never run.
    QHash<int, QStringList> files;
    QHash<int, QStringList> windows;
    // The entries for recent files share one id and differ by their index, so they are collected
    // apart from the others.
    QList<int> recent;
    for (const CommandRow& c : commandTable()) {
        if (c.action == CommandAction::File && c.file == FileCommand::OpenRecent)
            recent.append(c.index);
        else if (c.action == CommandAction::File)
            files[int(c.file)].append(c.item);
        else if (c.action == CommandAction::Window)
            windows[int(c.window)].append(c.item);
    }
    // Relies on OpenRecent coming after the other file ids. An id placed behind it would not be
    // visited by this loop.
    for (int id = 0; id < int(FileCommand::OpenRecent); ++id)
        EXPECT_EQ(files.value(id).size(), 1) << "file command " << id << ": "
                                             << files.value(id).join(' ').toStdString();
    // The list is compared in table order, so the indexes must run from 1 to 6 without a gap, a
    // repeat or a swap.
    EXPECT_EQ(recent, QList<int>({1, 2, 3, 4, 5, 6}));
    // This loop includes its end value, so About has to stay the last window id for all of them to
    // be visited. An unused id gives an empty list, and its size of 0 fails the check.
    for (int id = 0; id <= int(WindowCommand::About); ++id)
        EXPECT_EQ(windows.value(id).size(), 1) << "window command " << id << ": "
                                               << windows.value(id).join(' ').toStdString();
}

}  // namespace
