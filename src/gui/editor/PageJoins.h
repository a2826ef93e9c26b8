#pragma once

#include "core/text/JoinIndex.h"
#include "gui/editor/WrapMeasure.h"

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>
#include <vector>

class QPlainTextEdit;

// The joins of a page control. A line longer than kLongLine is held as
// several blocks ("pieces") joined by block breaks that are not part of the
// text, so that an edit lays out one piece, never the whole line. The block
// before each such join is marked, the joins' positions are indexed, and the
// lines are put back in shape after edits: cut where they grew long, joined
// where they became short and, where the control wraps, each piece on screen
// made one screen line.
class PageJoins {
public:
    // A line longer than this is held as several pieces joined invisibly.
    static constexpr int kLongLine = 2048;
    // The length of a piece where the control scrolls sideways; where it
    // wraps, a piece is as wide as the control.
    static constexpr int kPieceLength = 160;

    // What the joins need of their control beyond what it shows everyone.
    struct Control {
        // The caret and selection edits go through: the control's, or during
        // a batch the batch's own.
        std::function<QTextCursor()> cursor;
        std::function<void(const QTextCursor&)> setCursor;
        // The first block on screen, and where a block's top stands on it.
        std::function<QTextBlock()> firstShown;
        std::function<qreal(const QTextBlock&)> topShown;
    };
    PageJoins(QPlainTextEdit& edit, Control control);

    bool empty() const { return index_.empty(); }
    int size() const { return index_.size(); }
    // Where the joins stand in the text.
    std::vector<int> places() const;

    // Whether the break at the block's end, or the one before it, is a join.
    static bool joinAfter(const QTextBlock& block)
    {
        return block.isValid() && block.userState() != -1 && (block.userState() & kJoinedBit);
    }
    static bool joinBefore(const QTextBlock& block) { return joinAfter(block.previous()); }

    // Positions in the page text and in the document.
    int toText(int docPos) const { return index_.empty() ? docPos : docPos - index_.before(docPos); }
    // Where a text position at a join lies: after it (the start of the next
    // piece) or before it (the end of the piece before).
    int toDoc(int textPos, bool afterJoin = true) const
    {
        return index_.empty() ? textPos : textPos + index_.standingBefore(textPos, afterJoin);
    }

    // The page's text in order, between the joins, as it lies in the document.
    void forEachRun(const std::function<void(QStringView)>& run) const;
    // The document's text from `from` on with the joins left out, each block
    // break made a line break.
    QString withoutJoins(const QString& docText, int from) const;

    // The control's text made `text`, its long lines held in pieces, the
    // caret at the start and nothing changed.
    void setText(const QString& text);

    // An edit of the joins' own is under way: its bookkeeping is done where it
    // is made, and the page's text is not changing.
    bool editing() const { return editing_ > 0; }

    // Bookkeeping for a change of [from, from + removed) to `added` characters
    // of the document: `exact` for the page's own edits, whose report covers
    // the edit and nothing more.
    void noteChange(int from, int removed, int added, bool exact);
    // Puts the lines the changes noted since reached in shape.
    void shapeDue();

    // The pieces on screen fitted to their screen lines once events have
    // run, after the room for them changed.
    void reflowWhenIdle();
    // Before painting: that reflow now, when one is waiting.
    void reflowIfDue();
    void fontChanged();

private:
    // The block state bit that marks the break at the block's end as a join.
    static constexpr int kJoinedBit = 1 << 30;
    static void markJoin(QTextBlock block, bool on);

    static bool hasLongLine(const QString& text);
    // Fills the empty document with `text`, its long lines held in pieces;
    // `joins` gets where the joins went.
    void insertWithJoins(const QString& text, std::vector<int>* joins);

    void shapeLines(int from, int to);
    // Puts the block's line in shape; where the next block starts after it.
    int shapeBlock(const QTextBlock& block);
    // The blocks first..last, of one line, written again with joins where
    // cutPoints() puts them: for the whole line (none when it is not long),
    // in the pieces a long line is held in, or one piece per screen line.
    enum class Cut { WholeLine, Pieces, ScreenLines };
    int relay(const QTextBlock& first, const QTextBlock& last, Cut how);
    std::vector<int> cutPoints(QStringView line, bool screenLines) const;
    bool wraps() const;
    // The block's end put where its screen line ends; `block` becomes the
    // block to look at next. True when a piece was written again.
    bool reflowStep(QTextBlock& block);
    void reflowInView();

    QPlainTextEdit& edit_;
    Control control_;
    WrapMeasure measure_;
    JoinIndex index_;
    int editing_ = 0;
    // A change by the toolkit itself waiting to be put in shape.
    int dueFrom_ = -1;
    int dueTo_ = -1;
    bool reflowDue_ = false;
    // A change since the lines were last put in shape may have shortened one.
    bool maybeShorter_ = false;
};
