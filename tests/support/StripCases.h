#pragma once

// Strip tags over a selection: the text and the selection a run leaves. Shared
// by the plain buffer's tests and the window's, so both surfaces end alike.
struct StripCase {
    const char* name;
    const char* text;
    int start;
    int length;
    const char* after;
    int selStart;
    int selLength;
};

inline const StripCase kStripCases[] = {
    {"tags around text", "<B>bold</B> more", 0, 16, "bold more", 4, 0},
    {"no tag", "plain", 0, 5, "plain", 0, 5},
    {"nested <", "<a<b>>", 0, 6, ">", 0, 0},
    {"a comment", "<!--a>b-->", 0, 10, "b-->", 0, 0},
    // A tag without its end is left selected.
    {"a tag running past the selection", "<i>x<b>y", 0, 6, "x<b>y", 1, 1},
    {"a > of a tag begun before", "<b x>y", 3, 3, "<b x>y", 3, 3},
    {"text after the selection untouched", "<i>a</i><b>", 0, 8, "a<b>", 1, 0},
    {"adjacent tags", "x<P><B>y", 0, 8, "xy", 1, 0},
    {"across lines", "<P>a\n<B>b</B>\nc", 0, 16, "a\nb\nc", 3, 0},
    {"tags over several lines, one of them across a break", "x<b\ny>z\n<i>e</i>f\ng", 0, 19,
     "xz\nef\ng", 4, 0},
    {"within a line, the selection's ends kept", "ab<i>c</i>de", 1, 10, "abcde", 3, 0},
    {"no tag across lines", "plain\ntext", 2, 6, "plain\ntext", 2, 6},
    {"nothing selected", "<B>", 1, 0, "<B>", 1, 0},
};
