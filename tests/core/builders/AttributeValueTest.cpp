/*
 * Feeds a table of typed texts through a table of tag builders and checks that each value reads
 * back unchanged and gets quotes only where the text calls for them. Each Writer wraps one builder
 * as a function from typed text to start tag, so one nested loop covers all the pairings. The two
 * short tests pin the exact text written for an empty value and for table numbers.
 */
#include "core/builders/AnchorBuilders.h"
#include "core/builders/BodyBuilder.h"
#include "core/builders/FormBuilderTags.h"
#include "core/builders/HeadingBuilder.h"
#include "core/builders/ImageBuilder.h"
#include "core/builders/LineBuilder.h"
#include "core/builders/TableBuilderTags.h"
#include "support/AttributeReader.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One attribute under test. The build function puts the typed text into a single field, leaves the
// rest at their defaults or at a fixed filler, and returns the start tag only.
struct Writer {
    const char* name;
    const char* attribute;
    std::function<QString(const QString&)> build;
    // Rows that leave this out get the empty default, so the checks can add it without a special
    // case.
    const char* prefix = "";  // what the builder puts before the typed text
};

// The attribute is spelt in the letter case the builder writes, since the search for the plain
// form is case-sensitive.
const Writer kWriters[] = {
    {"link", "HREF", [](const QString& v) { return buildLink({v, "Home"}).left; }},
    {"mail-to", "HREF", [](const QString& v) { return buildMailto({v}).left; }, "mailto:"},
    {"label", "ID", [](const QString& v) { return buildLabel({v}).left; }},
    {"image file", "SRC",
     [](const QString& v) { ImageFields f; f.fileName = v; return buildImage(f).left; }},
    {"image description", "ALT",
     [](const QString& v) { ImageFields f; f.fileName = "a.gif"; f.description = v; return buildImage(f).left; }},
    {"heading", "SRC", [](const QString& v) { HeadingFields f; f.image = v; return buildHeading(f).left; }},
    {"line", "SRC", [](const QString& v) { LineFields f; f.image = v; return buildLine(f).left; }},
    {"body picture", "background",
     [](const QString& v) { BodyFields f; f.picture = true; f.pictureFile = v; return buildBodyTags(f).left; }},
    {"body colour", "bgcolor",
     [](const QString& v) { BodyFields f; f.background = true; f.backgroundColour = v; return buildBodyTags(f).left; },
     "#"},
    {"form action", "action", [](const QString& v) { return buildFormTags({true, v}).left; }},
    {"input name", "name",
     [](const QString& v) { InputFields f; f.name = v; return buildInputTags(f).left; }},
    {"input value", "value",
     [](const QString& v) { InputFields f; f.value = v; return buildInputTags(f).left; }},
    {"input width", "width",
     [](const QString& v) { InputFields f; f.width = v; return buildInputTags(f).left; }},
    {"scribble url", "src",
     [](const QString& v) { InputFields f; f.type = InputType::Scribble; f.url = v; return buildInputTags(f).left; }},
    {"range min", "min",
     [](const QString& v) { InputFields f; f.type = InputType::Range; f.min = v; return buildInputTags(f).left; }},
    {"textarea rows", "rows",
     [](const QString& v) { InputFields f; f.type = InputType::Textarea; f.rows = v; return buildInputTags(f).left; }},
};

// The typed values, and whether HTML needs them quoted.
const std::pair<const char*, bool> kValues[] = {
    {"a.htm", false},
    {"images/Logo.PNG", false},
    {"page.html?a=1&b=2 c", true},
    {"Our \"best\" logo", true},
    {"it's", true},
    {"a\tb", true},
    {"x>y", true},
    {"a<b", true},
    {"a`b", true},
    {"AT&T", true},
    {"&#169;", true},
    {"&amp;", true},
    {"a & b", true},
    {"R&", false},
    {"caf\u00e9", false},
};

TEST(AttributeValues, EveryBuilderWritesAValueThatReadsBackAsTyped)
{
    for (const Writer& w : kWriters) {
        for (const auto& [typed, needsQuotes] : kValues) {
            SCOPED_TRACE(std::string(w.name) + ": " + typed);
            // Decoding as UTF-8 turns the accented letter into one character instead of two.
            const QString value = QString::fromUtf8(typed);
            const QString tag = w.build(value);
            // The prefix counts as part of the value: a.htm typed for the mail link must read back
            // as mailto:a.htm.
            EXPECT_EQ(readAttribute(tag, w.attribute), QString::fromLatin1(w.prefix) + value) << tag.toStdString();
            // For a link and a.htm this is HREF=a.htm, looked for with a blank or > behind it so
            // that extra characters after the value fail. A quoted value has a quote right after
            // the equals sign and so cannot match.
            const QString plain = QString::fromLatin1(w.attribute) + '=' + w.prefix + value;
            // A value that needs no quotes is written exactly as typed.
            EXPECT_EQ(tag.contains(plain + ' ') || tag.contains(plain + '>'), !needsQuotes)
                << tag.toStdString();
        }
    }
}

TEST(AttributeValues, AnEmptyValueIsWrittenAsTwoQuotes)
{
    EXPECT_EQ(buildLink({"", ""}).left, "<A HREF=\"\">");
    EXPECT_EQ(buildLabel({""}).left, "<A ID=\"\">");
    // QString() equals any empty string in Qt, so a null and an empty result both pass here.
    EXPECT_EQ(readAttribute(buildLink({"", ""}).left, "HREF"), QString());
}

TEST(AttributeValues, TableNumbersNeedNoQuotes)
{
    // The four numbers are width, border, padding and spacing. The percent sign is added by the
    // builder and comes back as part of the value.
    EXPECT_EQ(buildTableTags({50, 0, 2, 3}).left,
              "<Table width=50% border=0 cellpadding=2 cellspacing=3>");
    EXPECT_EQ(readAttribute(buildTableTags({50, 0, 2, 3}).left, "width"), "50%");
}

}  // namespace
