#pragma once

#include "core/text/HtmlColours.h"
#include "core/text/NamePlace.h"
#include "gui/editor/WritingHelps.h"

#include <QStringList>

#include <functional>

// What completion puts in: the tag case option (0 upper, 1 lower, else as
// written) and the custom tags' element names beside HTML's.
struct NameOptions {
    int tagCase = 2;
    QStringList customNames;
    bool operator==(const NameOptions&) const = default;
};

class NameList;
class QKeyEvent;
class QPlainTextEdit;
class QTextBlock;

// Closing end tags and completing names as the person types on a page
// control, each when its switch is on. Both read the page around the caret
// only: the line (or the piece of a long line) it stands in, lexed from the
// state the colouring keeps at the line's start, and for an end tag the
// lines before it until the open element is found.
class TypingHelps {
public:
    // What the helps need of their control.
    struct Control {
        // The lexer's state where a block starts.
        std::function<HtmlState(const QTextBlock&)> stateBefore;
        // The same for a block before one it was asked for.
        std::function<HtmlState(const QTextBlock&)> knownStateBefore;
        // Whether a block's line goes on in the next block.
        std::function<bool(const QTextBlock&)> joinedAfter;
        // A document position as a text position.
        std::function<int(int)> toText;
        // Replaces [from, to) (text positions) by `text` as one step of the
        // edit history, the caret before it where it stands now.
        std::function<void(int from, int to, const QString& text)> replace;
        // The case and the names completion offers, as they stand when it does.
        std::function<NameOptions()> nameOptions;
    };
    TypingHelps(QPlainTextEdit& edit, Control control);

    void setHelps(const WritingHelps& helps);
    bool on() const { return helps_.closeTags || helps_.completeNames; }

    bool listShown() const;
    // A key while the list is shown: true when the list took it (moving the
    // choice, accepting it, closing the list).
    bool listKey(QKeyEvent* event);
    // Whether the list takes this key while shown.
    bool listTakes(const QKeyEvent* event) const;
    // A key begins, and ends: `typed` is what it put at the caret, if only that.
    void keyBegun() { inKey_ = true; }
    void keyDone(const QString& typed);
    // The caret moved, or the page lost the keyboard.
    void caretMoved();
    // The page scrolled: the list, left where it was, would point elsewhere.
    void scrolled();
    void hideList();

private:
    struct Line {
        QString text;      // before the caret, from the start of its line or piece before
        HtmlState start = kHtmlStart;
        int caret = 0;     // the caret, a text position
    };
    Line lineAtCaret() const;
    // The list again for the name at the caret, or hidden when it is none.
    void refresh();
    bool closeEndTag();
    void accept();
    void offerNames();
    QStringList namesFor(const NamePlace& place) const;

    QPlainTextEdit& edit_;
    Control control_;
    WritingHelps helps_;
    NameOptions options_;
    QStringList elements_;  // the elements offered: HTML's and the custom tags'
    QStringList customNames_;
    NameList* list_ = nullptr;
    NamePlace shown_;       // what the list is shown for
    int shownFrom_ = 0;     // where its name starts, a text position
    // A key under way: the caret's moves inside it are not the person's.
    bool inKey_ = false;
};
