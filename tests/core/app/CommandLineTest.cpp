/*
 * Checks how program arguments become an action, a list of absolute file names and a text to
 * print. Rows of the first table go through parseCommandLine with a fixed directory for relative
 * names to resolve against; rows of the second go through withoutToolkitOptions, which filters an
 * argument list. Both functions take the whole list, program name first, so the tests prepend one
 * to each row. The tests at the end cover a long file list and the help text.
 */
#include "core/app/OutsideFiles.h"

#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Ask = CommandLine::Ask;

struct Case {
    const char* name;
    QStringList arguments;  // after the program's name
    Ask ask;
    QStringList files;      // as opened; relative to /work/here
    const char* text;       // a part of what is printed
};

// Lets GoogleTest print a failing row by its name; without an operator it would fall back to
// dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

const Case kCases[] = {
    {"no files", {}, Ask::Run, {}, ""},
    {"one absolute name", {"/srv/page.html"}, Ask::Run, {"/srv/page.html"}, ""},
    {"several, in order", {"b.html", "/srv/a.html", "c.txt"}, Ask::Run,
     {"/work/here/b.html", "/srv/a.html", "/work/here/c.txt"}, ""},
    {"a relative name with dots", {"../there/./x.html"}, Ask::Run, {"/work/there/x.html"}, ""},
    {"a directory is a name like any", {"sub/"}, Ask::Run, {"/work/here/sub"}, ""},
    {"a local file URL", {"file:///srv/with%20blank.html"}, Ask::Run,
     {"/srv/with blank.html"}, ""},
    {"a relative file URL", {"file:x.html"}, Ask::Run, {"/work/here/x.html"}, ""},
    {"a name after -- that looks like an option", {"--", "--help", "-v"}, Ask::Run,
     {"/work/here/--help", "/work/here/-v"}, ""},
    {"--help", {"--help"}, Ask::Help, {}, "Usage: tagloom [OPTION]... [FILE]...\n"},
    {"-h with files", {"a.html", "-h"}, Ask::Help, {}, "--version"},
    {"--version", {"--version"}, Ask::Version, {}, "Tagloom " TAGLOOM_VERSION "\n"},
    {"-v", {"-v"}, Ask::Version, {}, "Tagloom"},
    {"an unknown option", {"--bogus", "a.html"}, Ask::Error, {}, "Unknown option 'bogus'"},
    {"a dash word is one option", {"-platform", "x"}, Ask::Error, {}, "'platform'"},
};

class CommandLineTable : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTable, SaysWhatToDo)
{
    const Case& c = GetParam();
    // The base directory is passed in, so the expected names don't depend on where the test runs:
    // b.html becomes /work/here/b.html, and ../there/./x.html becomes /work/there/x.html.
    const CommandLine line = parseCommandLine(QStringList{"/usr/bin/tagloom"} + c.arguments,
                                              QStringLiteral("/work/here"));
    EXPECT_EQ(int(line.ask), int(c.ask));
    EXPECT_EQ(line.files, c.files);
    EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.text))) << line.text.toStdString();
    // An error text has to end with the usage lines, whatever message comes before them: for
    // --bogus the check above finds the message, this one the tail.
    if (c.ask == Ask::Error) {
        EXPECT_TRUE(line.text.endsWith("Usage: tagloom [OPTION]... [FILE]...\n"
                                       "Try 'tagloom --help' for more information.\n"))
            << line.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTable, ::testing::ValuesIn(kCases),
                         caseName<Case>);

struct ToolkitCase {
    const char* name;
    QStringList arguments;
    QStringList kept;
};

std::ostream& operator<<(std::ostream& os, const ToolkitCase& c) { return os << c.name; }

// An option that takes a value takes the next word with it unless an equals sign joins them, so
// -platform offscreen a.html leaves a.html, while -reverse takes none and --bogus stays. Whole
// words are compared, which keeps -platforms, and nothing after -- is touched.
const ToolkitCase kToolkitCases[] = {
    {"none", {"a.html", "--bogus"}, {"a.html", "--bogus"}},
    {"one with its value", {"-platform", "offscreen", "a.html"}, {"a.html"}},
    {"two dashes and an equals sign", {"--style=fusion", "-stylesheet", "x.qss", "b.html"},
     {"b.html"}},
    {"one without a value", {"-reverse", "--bogus"}, {"--bogus"}},
    {"a value at the very end", {"a.html", "-display"}, {"a.html"}},
    {"after --, names", {"--", "-platform", "x"}, {"--", "-platform", "x"}},
    {"an option of ours is kept", {"-platform", "xcb", "--help"}, {"--help"}},
    {"a word that only begins like one", {"-platforms", "x"}, {"-platforms", "x"}},
};

class ToolkitOptions : public ::testing::TestWithParam<ToolkitCase> {};

TEST_P(ToolkitOptions, AreTakenOutWithTheirValues)
{
    const ToolkitCase& c = GetParam();
    EXPECT_EQ(withoutToolkitOptions(QStringList{"tagloom"} + c.arguments),
              QStringList{"tagloom"} + c.kept);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ToolkitOptions, ::testing::ValuesIn(kToolkitCases),
                         caseName<ToolkitCase>);

TEST(CommandLine, MoreThanAHundredFilesAreAllPassedOnInOrder)
{
    // The pages take the first hundred; the opening says how many were left out.
    QStringList arguments{"tagloom"};
    // 130 is past the hundred that the pages take, so a limit applied while parsing would show
    // here.
    for (int i = 1; i <= 130; ++i)
        arguments.append(QStringLiteral("f%1.html").arg(i));
    const CommandLine line = parseCommandLine(arguments, QStringLiteral("/d"));
    // Stops the test on a wrong count, since first() and last() need a list that isn't empty.
    ASSERT_EQ(line.files.size(), 130);
    EXPECT_EQ(line.files.first(), "/d/f1.html");
    EXPECT_EQ(line.files.last(), "/d/f130.html");
}

TEST(CommandLine, HelpListsTheOptionsAndTheFiles)
{
    const CommandLine line = parseCommandLine({"./build/tagloom", "--help"}, "/");
    for (const char* part : {"-h, --help", "-v, --version", "FILE", "100 at most",
                             "directory it is started in"})
        EXPECT_TRUE(line.text.contains(part)) << part;
    // The command's name, not the path that started it.
    EXPECT_FALSE(line.text.contains("./build"));
    EXPECT_FALSE(line.text.contains("<executable_name>"));
}

}  // namespace
