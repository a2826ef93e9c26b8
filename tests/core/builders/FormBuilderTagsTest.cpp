/*
 * Checks the tags built for forms and their input elements, and which extra fields each input type
 * shows. The element cases run through buildInputTags and compare both tags of the pair, while the
 * field cases compare the whole set returned by typeFields. Two helpers prepare the input: one
 * fills in each field to show which of them a type ignores, the other sets only what a case needs.
 */
#include "core/builders/FormBuilderTags.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(FormTagsTest, MethodAndAction)
{
    // An empty action is left out altogether, unlike the empty link address, which is written as
    // two quotes.
    EXPECT_EQ(buildFormTags({true, ""}), (TagPair{"<Form Method=post>", "</Form>"}));
    EXPECT_EQ(buildFormTags({false, "reply"}),
              (TagPair{"<Form Method=get action=reply>", "</Form>"}));
    // The blank in the path forces the quotes.
    EXPECT_EQ(buildFormTags({true, "/cgi-bin/mail me"}),
              (TagPair{"<Form Method=post action=\"/cgi-bin/mail me\">", "</Form>"}));
}

// Every field filled in, so that each case shows which of them its type reads.
InputFields filled(InputType type)
{
    InputFields f;
    f.type = type;
    f.name = QStringLiteral("n");
    f.value = QStringLiteral("v");
    f.width = QStringLiteral("30");
    f.url = QStringLiteral("map.gif");
    f.min = QStringLiteral("1");
    f.max = QStringLiteral("10");
    f.rows = QStringLiteral("4");
    f.columns = QStringLiteral("40");
    // Both ticks are set, so a type that read the wrong one would write a checked attribute it
    // should not have.
    f.checkboxTicked = true;
    f.radioTicked = true;
    return f;
}

// Sets the type before the change runs, so the change could still override it. Fields it does not
// touch keep their defaults and write nothing.
InputFields only(InputType type, auto change)
{
    InputFields f;
    f.type = type;
    change(f);
    return f;
}

// The right text is empty for elements without an end tag. Only the textarea and the menu have
// one.
struct InputCase {
    const char* name;
    InputFields fields;
    const char* left;
    const char* right;
};

std::ostream& operator<<(std::ostream& os, const InputCase& c) { return os << c.name; }

using T = InputType;

// Attributes follow a fixed order: type, name, value, then the extras of the type. The textarea
// and the menu are elements of their own, so they write neither a type nor a value. The row built
// from InputFields{} also pins text as the default type.
const InputCase kInputCases[] = {
    // The worked examples.
    {"text with name and width", only(T::Text, [](InputFields& f) {
         f.name = QStringLiteral("email");
         f.width = QStringLiteral("30");
     }), "<Input type=text name=email width=30>", ""},
    {"ticked checkbox", only(T::Checkbox, [](InputFields& f) {
         f.name = QStringLiteral("ok");
         f.value = QStringLiteral("yes");
         f.checkboxTicked = true;
     }), "<Input type=checkbox name=ok value=yes checked=true>", ""},
    {"range", only(T::Range, [](InputFields& f) {
         f.name = QStringLiteral("r");
         f.min = QStringLiteral("1");
         f.max = QStringLiteral("10");
     }), "<Input type=range name=r min=1 max=10>", ""},
    {"scribble", only(T::Scribble, [](InputFields& f) {
         f.name = QStringLiteral("s");
         f.url = QStringLiteral("map.gif");
     }), "<Input type=scribble name=s src=map.gif>", ""},
    {"textarea ignores the value", only(T::Textarea, [](InputFields& f) {
         f.name = QStringLiteral("t");
         f.rows = QStringLiteral("4");
         f.columns = QStringLiteral("40");
         // The value is filled in although a textarea has no place for it, and the expected tag
         // shows that it is dropped.
         f.value = QStringLiteral("x");
     }), "<Textarea name=t rows=4 cols=40>", "</Textarea>"},
    {"menu", only(T::Menu, [](InputFields& f) { f.name = QStringLiteral("m"); }),
     "<Select name=m>", "</Select>"},

    // Empty fields write nothing.
    {"text with nothing typed", InputFields{}, "<Input type=text>", ""},
    {"textarea with nothing typed", only(T::Textarea, [](InputFields&) {}), "<Textarea>",
     "</Textarea>"},
    {"range with max only", only(T::Range, [](InputFields& f) { f.max = QStringLiteral("9"); }),
     "<Input type=range max=9>", ""},
    {"textarea with columns only",
     only(T::Textarea, [](InputFields& f) { f.columns = QStringLiteral("60"); }),
     "<Textarea cols=60>", "</Textarea>"},

    // Each type reads only its own extra fields.
    {"text, all filled", filled(T::Text), "<Input type=text name=n value=v width=30>", ""},
    {"password shares the width", filled(T::Password),
     "<Input type=password name=n value=v width=30>", ""},
    {"checkbox, all filled", filled(T::Checkbox),
     "<Input type=checkbox name=n value=v checked=true>", ""},
    {"radio, all filled", filled(T::Radio), "<Input type=radio name=n value=v checked=true>",
     ""},
    {"range, all filled", filled(T::Range), "<Input type=range name=n value=v min=1 max=10>",
     ""},
    {"scribble, all filled", filled(T::Scribble),
     "<Input type=scribble name=n value=v src=map.gif>", ""},
    {"textarea, all filled", filled(T::Textarea), "<Textarea name=n rows=4 cols=40>",
     "</Textarea>"},
    {"menu, all filled", filled(T::Menu), "<Select name=n>", "</Select>"},
    {"file, all filled", filled(T::File), "<Input type=file name=n value=v>", ""},
    {"hidden ignores the width", filled(T::Hidden), "<Input type=hidden name=n value=v>", ""},
    {"submit, all filled", filled(T::Submit), "<Input type=submit name=n value=v>", ""},
    {"reset, all filled", filled(T::Reset), "<Input type=reset name=n value=v>", ""},

    // The two ticks are apart.
    {"checkbox tick does not tick a radio",
     only(T::Radio, [](InputFields& f) { f.checkboxTicked = true; }), "<Input type=radio>", ""},
    {"radio tick does not tick a checkbox",
     only(T::Checkbox, [](InputFields& f) { f.radioTicked = true; }),
     "<Input type=checkbox>", ""},
    {"radio tick", only(T::Radio, [](InputFields& f) { f.radioTicked = true; }),
     "<Input type=radio checked=true>", ""},

    {"texts are quoted where they must be", only(T::Submit, [](InputFields& f) {
         f.name = QStringLiteral("go on");
         // Quotes inside the text become &quot; so that they cannot end the quoted value early.
         f.value = QStringLiteral("\"Send it\"");
     }), "<Input type=submit name=\"go on\" value=\"&quot;Send it&quot;\">", ""},
};

class InputTagsTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputTagsTest, BuildsTheElement)
{
    const InputCase& c = GetParam();
    // Comparing the whole pair also catches an end tag on an element that should stand alone.
    EXPECT_EQ(buildInputTags(c.fields), (TagPair{c.left, c.right}));
}

INSTANTIATE_TEST_SUITE_P(Types, InputTagsTest, ::testing::ValuesIn(kInputCases));

TEST(FormTagsTest, OptionIsALoneTag)
{
    // The option has no end tag, so the right side is an empty string.
    EXPECT_EQ(optionTags(), (TagPair{"<Option>", ""}));
}

// What the extra row shows, which way the value box is and the main caption.
struct FieldsCase {
    // One input type and what the dialog settings for it must be.
    InputType type;
    // A string of letters stands in for seven flags. An empty string means that the type has no
    // extra fields.
    const char* shown;  // w width, c checkbox tick, r radio tick, m min and max,
                        // u URL, t rows and columns, o "Option"
    bool valueEnabled;
    const char* caption;
};

// These cases have no name, so the number of the type identifies a failure.
std::ostream& operator<<(std::ostream& os, const FieldsCase& c)
{
    return os << "type " << int(c.type);
}

// Only the textarea and the menu turn the value box off, which matches the tags above, where these
// two leave the value out. The menu is also the one type with its own button and caption.
const FieldsCase kFieldsCases[] = {
    {T::Text, "w", true, "Input"},      {T::Password, "w", true, "Input"},
    {T::Checkbox, "c", true, "Input"},  {T::Radio, "r", true, "Input"},
    {T::Range, "m", true, "Input"},     {T::Scribble, "u", true, "Input"},
    {T::Hidden, "", true, "Input"},     {T::File, "", true, "Input"},
    {T::Submit, "", true, "Input"},     {T::Reset, "", true, "Input"},
    {T::Textarea, "t", false, "Input"}, {T::Menu, "o", false, "Select"},
};

class TypeFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(TypeFieldsTest, ShowsTheTypesOwnFields)
{
    const FieldsCase& c = GetParam();
    const QString shown = QString::fromLatin1(c.shown);
    // Each of the nine members is assigned below, so the result does not lean on the defaults of
    // the type.
    TypeFieldSet expected;
    // A letter that is absent gives false. For the range type the text is m, so range becomes true
    // and the other six flags stay false.
    expected.width = shown.contains('w');
    expected.checkboxTick = shown.contains('c');
    expected.radioTick = shown.contains('r');
    expected.range = shown.contains('m');
    expected.url = shown.contains('u');
    expected.textareaSize = shown.contains('t');
    expected.optionButton = shown.contains('o');
    expected.valueEnabled = c.valueEnabled;
    expected.mainCaption = QString::fromLatin1(c.caption);
    // The sets are compared as a whole, so a field shown by mistake fails just like one that is
    // missing.
    EXPECT_EQ(typeFields(c.type), expected);
}

INSTANTIATE_TEST_SUITE_P(Types, TypeFieldsTest, ::testing::ValuesIn(kFieldsCases));

}  // namespace
