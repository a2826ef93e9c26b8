/*
 * These find cases are one shared table that each edit surface is checked against, so that the
 * surfaces agree on offsets, case, word edges and line breaks. A case gives the page text, the
 * text to find, the range and options, and the offset a search must return. The printers put
 * readable options and case names into GoogleTest's failure messages. The array of option sets
 * also serves the random find steps of the page view test.
 */
#pragma once

#include "core/screen/EditSurface.h"
#include "support/QtPrinters.h"

#include <QString>

#include <ostream>

// GoogleTest picks this up for reported values; without it the flags would not print as words.
inline void PrintTo(SearchOptions options, std::ostream* os)
{
    *os << (options.testFlag(SearchOption::WholeWord) ? "whole word" : "anywhere")
        << (options.testFlag(SearchOption::MatchCase) ? ", match case" : ", any case");
}

// The four ways to search, and all of them in the order of their summed
// values (0, 2, 4, 6).
constexpr SearchOptions kAny;
constexpr SearchOptions kWord = SearchOption::WholeWord;
constexpr SearchOptions kCase = SearchOption::MatchCase;
constexpr SearchOptions kWordCase = SearchOption::WholeWord | SearchOption::MatchCase;
// The page view test indexes this array with a number picked below 4, so its size and that pick
// must change together.
constexpr SearchOptions kEverySearchOptions[] = {kAny, kWord, kCase, kWordCase};

// Searches that every edit surface must answer alike.
struct FindCase {
    const char* name;
    const char* text;
    const char* what;
    int start;
    // The offset a match may not run past, or -1 for the end of the text. In "xx ab" the match
    // covers 3 to 5, so an end of 4 gives -1 and an end of 5 gives 3.
    int end;
    SearchOptions options;
    // Offset of the match's first character, or -1 for none. A line break counts as one character,
    // so "two" in "one\ntwo" is at 4.
    int expected;
};

inline std::ostream& operator<<(std::ostream& os, const FindCase& c) { return os << c.name; }

inline const FindCase kFindCases[] = {
    {"plain", "one two three", "two", 0, -1, kAny, 4},
    {"ignores case by default", "One TWO three", "two", 0, -1, kAny, 4},
    {"match case skips other case", "TWO two", "two", 0, -1, kCase, 4},
    {"match case finds none", "TWO", "two", 0, -1, kCase, -1},
    {"from start offset", "ab ab ab", "ab", 1, -1, kAny, 3},
    {"start at a match", "ab ab", "ab", 3, -1, kAny, 3},
    {"whole word skips part of a word", "cab ab", "ab", 0, -1, kWord, 4},
    {"whole word next to a tag", "<b>ab</b>", "ab", 0, -1, kWord, 3},
    {"whole word digits are word characters", "ab1 ab", "ab", 0, -1, kWord, 4},
    {"whole word and case", "Ab ab", "ab", 0, -1, kWordCase, 3},
    {"match must end before end", "xx ab", "ab", 0, 4, kAny, -1},
    {"match ending at end", "xx ab", "ab", 0, 5, kAny, 3},
    {"across a line break", "a\nb", "a\nb", 0, -1, kAny, 0},
    {"across lines, later", "xa\nb\nc ya\nb\ncd", "a\nb\nc", 2, -1, kAny, 8},
    {"across lines, case", "A\nB a\nb", "a\nb", 0, -1, kCase, 4},
    {"across lines, whole words", "xa\nb a\nb", "a\nb", 0, -1, kWord, 5},
    {"across lines, word after", "a\nbc a\nb", "a\nb", 0, -1, kWord, 5},
    {"across lines, past the end", "a\nb", "a\nb", 0, 2, kAny, -1},
    {"leading line break", "ab\ncd\n", "\ncd", 0, -1, kAny, 2},
    {"trailing line break", "ab\ncd\n", "cd\n", 0, -1, kAny, 3},
    {"only a line break", "ab\ncd", "\n", 0, -1, kAny, 2},
    {"on a later line", "one\ntwo", "two", 0, -1, kAny, 4},
    {"empty text to find", "abc", "", 0, -1, kAny, -1},
    {"start past the end", "abc", "a", 5, -1, kAny, -1},
    {"negative start searches from 0", "abc", "a", -3, -1, kAny, 0},
};
