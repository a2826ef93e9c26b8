#pragma once

#include "core/text/HtmlColours.h"

#include <QObject>
#include <QPalette>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>

#include <functional>
#include <vector>

class QElapsedTimer;
class QPlainTextEdit;

// Colours a page control's text as HTML, a block at a time and only where it
// is shown: the colours of a block are found as it is painted, and drawn
// over a layout that carries none, so that colouring never lays out or
// shapes text again. The state at each block's end (inside a tag, a quote,
// a comment) is found as far as the painted blocks need it, the rest when
// the control is idle. An edit makes the states from its block on unknown;
// they are found again until one comes out as it was.
//
// The states live in the low bits of each block's user state, which the
// control also uses for its own marks above kStateBits.
class PageColours : public QObject {
public:
    // `joinedAfter`: whether the block's line goes on in the next block.
    PageColours(QPlainTextEdit& edit, std::function<bool(const QTextBlock&)> joinedAfter);

    static constexpr int kStateBits = kHtmlStateBits + 1;

    // The format a token is shown in (plain text: none), on a light page or
    // on a dark one.
    static QTextCharFormat formatFor(HtmlToken token, bool darkBase = false);
    // Whether a page in `palette` has a dark base, which takes the light colours.
    static bool darkBase(const QPalette& palette);
    // The control's palette changed: the colours follow its base.
    void paletteChanged();

    void setOn(bool on);
    bool on() const { return on_; }
    // Whether the state at every block's end is known (nothing left for idle work).
    bool statesKnown() const;

    // The document's contents changed (its contentsChange signal).
    void changed(int from, int removed, int added);
    // The state `block` starts in, found now if it is not known yet.
    HtmlState stateBefore(const QTextBlock& block);
    // The same for a block before one stateBefore() was asked for: known.
    static HtmlState knownStateBefore(const QTextBlock& block) { return startOf(block); }
    // The colours `block` is painted in now (none for plain text, or when off).
    QList<QTextLayout::FormatRange> coloursOf(const QTextBlock& block);
    // The state `block` starts in, found as for painting it (colouring on or
    // off), and its spans from a state.
    HtmlState startShown(const QTextBlock& block);
    void spansFrom(const QTextBlock& block, HtmlState start, std::vector<HtmlSpan>* spans) const
    {
        lex(block, start, spans);
    }

private:
    struct Marks {
        HtmlState end = kHtmlStart;  // the state after the block
        bool endKnown = false;
    };
    static Marks marksOf(const QTextBlock& block);
    static void setMarks(QTextBlock block, const Marks& marks);

    bool dirty(int position, int length) const;
    // The state `block` starts in; known for every block up to knownEnd_.
    static HtmlState startOf(const QTextBlock& block);
    // Finds the states up to the block that holds `position`; with a clock,
    // only for a slice of time. False when the time ran out first.
    bool findStatesUpTo(int position, const QElapsedTimer* clock = nullptr);
    // Finds the state after `block` (at `position`, of `length`), which
    // starts where the known ones end, in `start`.
    HtmlState settle(const QTextBlock& block, int position, int length, HtmlState start);
    HtmlState lex(const QTextBlock& block, HtmlState start, std::vector<HtmlSpan>* spans) const;
    void idleStep();

    QPlainTextEdit& edit_;
    std::function<bool(const QTextBlock&)> joinedAfter_;
    bool on_ = true;
    // The states of the blocks that end at or before knownEnd_ are known.
    int knownEnd_ = 0;
    // Whether the block starting at knownEnd_ starts in the state its stored
    // end state was found from: then, unless its text changed, that is still
    // its end state.
    bool sameStart_ = false;
    // Where texts changed since their states were last found ([from, to],
    // document positions; from < 0: nowhere).
    int dirtyFrom_ = -1;
    int dirtyTo_ = -1;
    // Blocks were painted from guessed states, to be painted again once known.
    bool guessed_ = false;
    QTimer idle_;
    std::vector<QTextCharFormat> formats_;  // by token
    bool dark_ = false;
    std::vector<HtmlSpan> spans_;
};
