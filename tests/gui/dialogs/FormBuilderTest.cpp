/*
 * Tests the form window, where a type button decides which extra fields show, whether the value
 * box is enabled and what the main button is called. The fixture opens the window once per test
 * and leaves it open, since it is not modal; tests then choose a type, fill fields, click a button
 * and read the editor. Texts and ticks stay in fields that are hidden, but must not leak into the
 * markup of another type.
 */
#include "gui/MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <initializer_list>
#include <utility>

namespace {

// Every control of the extra row, shown only for its own type.
const char* const kExtraRow[] = {
    "width_label", "box1",       "checked_label", "Check_box",     "Check_radio",
    "range_min_label", "min_textbox", "max_label", "box2",         "URL_label",
    "URL_box",     "rows_label", "Textarea_rows", "cols_label",    "Textarea_cols",
    "Command4",
};

class FormBuilderTest : public MainWindowTest {
protected:
    // The window has to be visible here, because a child's isVisible() is false while its parent
    // is hidden and shownExtras() would then find nothing.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        action("form")->trigger();
        form = find<QWidget>("Insertform");
        ASSERT_TRUE(form && form->isVisible());
    }
    template <typename T = QWidget>
    T* in(const char* name) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // The result follows the order of kExtraRow, not the layout on screen, so the lists of
    // expected names must be written in that order too.
    QStringList shownExtras() const
    {
        QStringList shown;
        for (const char* name : kExtraRow) {
            if (in(name)->isVisible())
                shown << QString::fromLatin1(name);
        }
        return shown;
    }
    void choose(const char* typeButton) { in<QRadioButton>(typeButton)->click(); }
    void type(const char* box, const char* text) { QTest::keyClicks(in<QLineEdit>(box), text); }
    void click(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }

    QWidget* form = nullptr;
};

TEST_F(FormBuilderTest, OpensWithPostTextAndTheWidthBox)
{
    EXPECT_EQ(form->windowTitle(), "Form Tagloom");
    EXPECT_TRUE(in<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(in<QRadioButton>("Option13")->isChecked());
    EXPECT_EQ(shownExtras(), QStringList({"width_label", "box1"}));
    EXPECT_TRUE(in("Text4")->isEnabled());
    EXPECT_EQ(in<QPushButton>("Command3")->text(), "Input");
}

// Copying a std::initializer_list does not copy its elements. The rows that GoogleTest copies
// still point at arrays belonging to the static table, so a row built from a temporary would be
// left dangling.
struct TypeCase {
    const char* button;
    const char* caption;
    std::initializer_list<const char*> shown;
    bool valueEnabled;
    const char* mainCaption;
};

std::ostream& operator<<(std::ostream& os, const TypeCase& c) { return os << c.caption; }

const TypeCase kTypeCases[] = {
    {"Option13", "Text", {"width_label", "box1"}, true, "Input"},
    {"Option3", "Password", {"width_label", "box1"}, true, "Input"},
    {"Option11", "Textarea", {"rows_label", "Textarea_rows", "cols_label", "Textarea_cols"},
     false, "Input"},
    {"Option12", "Menu", {"Command4"}, false, "Select"},
    {"Option5", "Radio", {"checked_label", "Check_radio"}, true, "Input"},
    {"Option4", "Checkbox", {"checked_label", "Check_box"}, true, "Input"},
    {"Option7", "Scribble", {"URL_label", "URL_box"}, true, "Input"},
    {"Option6", "Range", {"range_min_label", "min_textbox", "max_label", "box2"}, true,
     "Input"},
    {"Option14", "File", {}, true, "Input"},
    {"Option8", "Hidden", {}, true, "Input"},
    {"Option9", "Submit", {}, true, "Input"},
    {"Option10", "Reset", {}, true, "Input"},
};

class TypeButtonTest : public FormBuilderTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TypeButtonTest, ShowsOnlyTheTypesFields)
{
    const TypeCase& c = GetParam();
    EXPECT_EQ(in<QRadioButton>(c.button)->text(), c.caption);
    // From a type that shows other fields, so that each is hidden again.
    choose(c.button == QLatin1String("Option6") ? "Option12" : "Option6");
    // The type chosen just before is Range, or Menu when Range itself is tested. The two share no
    // extra field, so anything left over from the first choice shows up in the comparison.
    choose(c.button);
    QStringList expected;
    for (const char* name : c.shown)
        expected << QString::fromLatin1(name);
    EXPECT_EQ(shownExtras(), expected);
    EXPECT_EQ(in("Text4")->isEnabled(), c.valueEnabled);
    EXPECT_EQ(in<QPushButton>("Command3")->text(), c.mainCaption);
}

INSTANTIATE_TEST_SUITE_P(Types, TypeButtonTest, ::testing::ValuesIn(kTypeCases));

TEST_F(FormBuilderTest, MenuTurnsInputIntoSelectWithAnOptionButton)
{
    setPage("");
    // The value typed here must stay out of the Select tag, because the box is disabled for a
    // menu, and must still be there when Submit enables it again.
    type("Text4", "kept");
    choose("Option12");
    EXPECT_FALSE(in("Text4")->isEnabled());
    type("Text2", "m");
    click("Command3");
    EXPECT_EQ(editor()->text(), "<Select name=m></Select>");
    // The first click leaves the caret between the Select tags, so the option lands inside them
    // without the test moving it.
    click("Command4");
    EXPECT_EQ(editor()->text(), "<Select name=m><Option></Select>");

    choose("Option9");
    EXPECT_EQ(in<QPushButton>("Command3")->text(), "Input");
    EXPECT_FALSE(in("Command4")->isVisible());
    EXPECT_TRUE(in("Text4")->isEnabled());
    EXPECT_EQ(in<QLineEdit>("Text4")->text(), "kept");
}

TEST_F(FormBuilderTest, FormButtonWritesMethodAndAction)
{
    // An empty action box leaves the attribute out, while the method is written in both cases. The
    // selected x is wrapped by the tags.
    setPage("x", 0, 1);
    click("Command1");
    EXPECT_EQ(editor()->text(), "<Form Method=post>x</Form>");
    in<QRadioButton>("Option2")->click();
    type("Text1", "reply");
    setPage("");
    click("Command1");
    EXPECT_EQ(editor()->text(), "<Form Method=get action=reply></Form>");
}

// Fields typed in the window, then the main button.
struct InputCase {
    const char* name;
    const char* typeButton;
    std::initializer_list<std::pair<const char*, const char*>> typed;
    std::initializer_list<const char*> ticked;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const InputCase& c) { return os << c.name; }

// Empty fields give no attribute, and fields of other types are ignored even when filled: hidden
// drops the width of 30 and textarea drops the value x. A value with a space is quoted, as with
// secret word. One containing quotes is quoted as well, with its inner quotes written as &quot;.
const InputCase kInputCases[] = {
    {"text with nothing typed", "Option13", {}, {}, "<Input type=text>"},
    {"text", "Option13", {{"Text2", "email"}, {"box1", "30"}}, {},
     "<Input type=text name=email width=30>"},
    {"password", "Option3", {{"Text2", "pw"}, {"Text4", "secret word"}, {"box1", "8"}}, {},
     "<Input type=password name=pw value=\"secret word\" width=8>"},
    {"checkbox", "Option4", {{"Text2", "ok"}, {"Text4", "yes"}}, {"Check_box"},
     "<Input type=checkbox name=ok value=yes checked=true>"},
    {"radio", "Option5", {{"Text2", "c"}}, {"Check_radio"},
     "<Input type=radio name=c checked=true>"},
    {"range", "Option6", {{"Text2", "r"}, {"min_textbox", "1"}, {"box2", "10"}}, {},
     "<Input type=range name=r min=1 max=10>"},
    {"scribble", "Option7", {{"Text2", "s"}, {"URL_box", "map.gif"}}, {},
     "<Input type=scribble name=s src=map.gif>"},
    {"textarea", "Option11",
     {{"Text2", "t"}, {"Textarea_rows", "4"}, {"Textarea_cols", "40"}, {"Text4", "x"}}, {},
     "<Textarea name=t rows=4 cols=40></Textarea>"},
    {"hidden", "Option8", {{"Text2", "h"}, {"Text4", "\"q\""}, {"box1", "30"}}, {},
     "<Input type=hidden name=h value=\"&quot;q&quot;\">"},
    {"file", "Option14", {{"Text2", "f"}}, {}, "<Input type=file name=f>"},
    {"submit", "Option9", {{"Text4", "Send"}}, {}, "<Input type=submit value=Send>"},
    {"reset", "Option10", {{"Text4", "Clear"}}, {}, "<Input type=reset value=Clear>"},
};

class InputButtonTest : public FormBuilderTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputButtonTest, WritesTheTypedFields)
{
    const InputCase& c = GetParam();
    // setText works on fields that are still hidden, so the texts can go in before the type is
    // chosen. The ticks are real mouse clicks and come after choose(), which brings their boxes
    // into view.
    for (const auto& [box, text] : c.typed)
        in<QLineEdit>(box)->setText(QString::fromUtf8(text));
    choose(c.typeButton);
    for (const char* tick : c.ticked)
        QTest::mouseClick(in<QCheckBox>(tick), Qt::LeftButton);
    setPage("");
    click("Command3");
    EXPECT_EQ(editor()->text(), c.expected);
    // Inserting hands the keyboard back to the editor, although the click was made in the form
    // window.
    EXPECT_TRUE(editor()->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Types, InputButtonTest, ::testing::ValuesIn(kInputCases));

// Checkbox and radio have separate tick boxes. After ticking the first, the radio type must write
// no checked attribute, and going back must find the tick again. The width of 30 likewise survives
// the types that hide its box.
TEST_F(FormBuilderTest, HiddenFieldsKeepTheirTextsAndTicks)
{
    type("box1", "30");
    choose("Option3");
    EXPECT_EQ(in<QLineEdit>("box1")->text(), "30");
    choose("Option4");
    QTest::mouseClick(in<QCheckBox>("Check_box"), Qt::LeftButton);
    ASSERT_TRUE(in<QCheckBox>("Check_box")->isChecked());
    choose("Option5");
    EXPECT_FALSE(in<QCheckBox>("Check_radio")->isChecked());
    setPage("");
    click("Command3");
    EXPECT_EQ(editor()->text(), "<Input type=radio>");
    choose("Option4");
    EXPECT_TRUE(in<QCheckBox>("Check_box")->isChecked());
    choose("Option13");
    EXPECT_EQ(in<QLineEdit>("box1")->text(), "30");
}

TEST_F(FormBuilderTest, TheCaseSettingFoldsNamesAndKeywordsOnly)
{
    // The type keyword TEXT is folded with the names, but the typed email is not, and the box
    // itself keeps its text. With 1 the same holds in lower case: method=get is folded and
    // Reply.CGI is left alone.
    window->core().options().tagCase = 0;
    type("Text2", "email");
    setPage("");
    click("Command3");
    EXPECT_EQ(editor()->text(), "<INPUT TYPE=TEXT NAME=email>");
    EXPECT_EQ(in<QLineEdit>("Text2")->text(), "email");
    window->core().options().tagCase = 1;
    in<QRadioButton>("Option2")->click();
    type("Text1", "Reply.CGI");
    setPage("");
    click("Command1");
    EXPECT_EQ(editor()->text(), "<form method=get action=Reply.CGI></form>");
}

}  // namespace
