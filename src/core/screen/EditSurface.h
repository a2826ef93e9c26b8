#pragma once

#include "core/screen/PageChange.h"

#include <QFlags>
#include <QString>
#include <QStringView>

#include <functional>

// How a search matches: by default anywhere, in any case. The values are
// those the options were summed from (2 whole words, plus 4 match case).
enum class SearchOption {
    WholeWord = 2,  // only between word boundaries
    MatchCase = 4,
};
Q_DECLARE_FLAGS(SearchOptions, SearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(SearchOptions)

// What the program needs of the control that holds the page text. Offsets and
// lengths count UTF-16 units from 0; a line break is one character, '\n'.
class EditSurface {
public:
    virtual ~EditSurface();

    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // Length of the text without copying it.
    virtual int length() const = 0;
    // The page size as the status line shows it: a line break counts two.
    virtual qint64 pageSize() const = 0;

    virtual int selStart() const = 0;
    // Moves the caret, clamped to the text, and leaves no selection.
    virtual void setSelStart(int start) = 0;
    virtual int selLength() const = 0;
    // Selects from selStart() forward, clamped to the text.
    virtual void setSelLength(int length) = 0;
    // Both at once: `length` characters from `start`, clamped to the text.
    virtual void select(int start, int length)
    {
        setSelStart(start);
        setSelLength(length);
    }
    Selection selection() const { return {selStart(), selLength()}; }
    virtual QString selText() const = 0;
    // Replaces the selection (or inserts at the caret); the caret ends after
    // the written text with nothing selected.
    virtual void setSelText(const QString& text) = 0;

    // First match of `what` in [start, end) (end < 0: the end of the text),
    // selected; -1 when there is none.
    virtual int find(const QString& what, int start, int end = -1, SearchOptions options = {}) = 0;

    virtual void setFocus() = 0;
    virtual void refresh() = 0;

    // The text in order, a piece at a time, without copying it (for writing
    // it out). A line break may come as '\n' or as U+2029. The pieces stay
    // valid until the text next changes.
    virtual void forEachPiece(const std::function<void(QStringView)>& piece) const = 0;

    // Many edits as one (a replace or strip run): each notification is raised
    // once when the batch ends, if it was due, instead of after every edit.
    void beginBatch();
    void endBatch();
    bool inBatch() const { return batch_ > 0; }

    // Notifications. The owner sets them; an implementation raises them.
    std::function<void()> onChange;
    std::function<void()> onSelChange;
    std::function<void()> onMouseMove;
    // Every change of the text but a whole new one (setText), with what it
    // replaced, for the page's edit history.
    std::function<void(const PageChange&)> onPageChange;
    bool recordsChanges() const { return bool(onPageChange); }

protected:
    void raiseChange() const;
    void raiseSelChange() const;
    void raiseMouseMove() const { if (onMouseMove) onMouseMove(); }
    void raisePageChange(const PageChange& change) const
    {
        if (onPageChange)
            onPageChange(change);
    }
    // For the implementation: the batch begins or ends.
    virtual void batchBegun() {}
    virtual void batchEnded() {}

private:
    int batch_ = 0;
    mutable bool changeDue_ = false;
    mutable bool selChangeDue_ = false;
};
