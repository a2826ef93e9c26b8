#pragma once

#include <QString>

// A selection of the page: `length` characters from `start` (0: the caret).
struct Selection {
    int start = 0;
    int length = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};

// How a change came about: typed (a run of typing is taken back at once),
// any other edit, or a change the control could not say, after which the
// page's history no longer fits its text.
enum class ChangeKind { Typing, Edit, Lost };

// One change of the page's text: at `at`, `removed` became `added`; the
// selection before and after it.
struct PageChange {
    int at = 0;
    QString removed;
    QString added;
    Selection before;
    Selection after;
    ChangeKind kind = ChangeKind::Edit;
};
