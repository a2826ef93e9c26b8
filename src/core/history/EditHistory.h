#pragma once

#include "core/history/EditStep.h"

#include <deque>
#include <optional>

class EditSurface;

// The edit history of one page: its steps, how many of them the page's text
// has now (the rest can be redone), and which of those counts is the text
// last saved, if any still is.
class EditHistory {
public:
    // A run of typing ends after this long without a key.
    static constexpr qint64 kTypingPauseMs = 1000;

    // A change of the page's text; `serial` orders steps across pages.
    void record(const PageChange& change, qint64 now, quint64 serial);
    // Changes between begin and end are one step; groups nest.
    void beginGroup(Selection before);
    void endGroup(Selection after);
    // The run of typing under way ends (a page switch, a command).
    void seal();

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // A step back or forward on `page`; false when there is none.
    bool undo(EditSurface& page);
    bool redo(EditSurface& page);

    // A new history: `saved` when the text it starts from is the saved one.
    void clear(bool saved);
    // The text now is the saved one.
    void markSaved() { savedAt_ = done_; }
    bool atSaved() const { return savedAt_ == done_; }

    std::size_t stepCount() const { return steps_.size(); }
    qint64 bytes() const { return bytes_; }
    // The oldest step goes, to make room; false when there is none.
    bool dropOldest();
    // The serial of the oldest step (the largest there is when none).
    quint64 oldestSerial() const;
    // Too much to keep: the history starts again from the text as it will
    // be, and the rest of a group under way is not kept either.
    void giveUp();

private:
    // The steps that could be redone go: the text took another way.
    void dropRedo();
    void addStep(EditStep step);

    std::deque<EditStep> steps_;
    std::size_t done_ = 0;
    std::optional<std::size_t> savedAt_ = 0;
    qint64 bytes_ = 0;
    int groupDepth_ = 0;
    Selection groupBefore_;
    bool groupStepOpen_ = false;
    bool givenUp_ = false;
};
