#pragma once

#include <QTextCursor>

#include <functional>

class EditSurface;
class PageJoins;
class QKeyEvent;
class QPlainTextEdit;

// The keys and the double click that keep a page control's joins out of the
// user's way: deleting across a join deletes the character beyond it, a move
// that only crossed a join goes on, Home and End of a line held in pieces
// reach the line's ends where the control scrolls sideways, a line break
// typed into a piece goes in as one pasted, and a word a join splits is
// selected whole.
class JoinKeys {
public:
    // What the keys need of their control beyond what it shows everyone.
    struct Control {
        // The control's own handling of a key.
        std::function<void(QKeyEvent*)> toolkitKey;
        // The caret moved without the page being told.
        std::function<void(const QTextCursor&)> moveQuietly;
    };
    JoinKeys(QPlainTextEdit& edit, EditSurface& page, const PageJoins& joins, Control control);

    // A key pressed while the page holds joins; true when it was handled here.
    bool keyPressed(QKeyEvent* event);
    // After a double click selected a word: the word with its parts beyond joins.
    void wordSelected();

private:
    // Home and End of a line held in pieces, where the control scrolls sideways.
    bool lineStartOrEnd(QKeyEvent* event);
    void stretchWordOverJoins(QTextCursor& cursor) const;

    QPlainTextEdit& edit_;
    EditSurface& page_;
    const PageJoins& joins_;
    Control control_;
};
