/*
 * Keeps a page's edits as a row of steps with a cursor, done_, between those applied and those
 * that can be redone. Recording cuts off the redo side, then adds to the open group's step,
 * extends the last run of typing or appends a new step. The saved mark is a cursor position too,
 * so removing steps has to adjust it, just as bytes_ has to follow their sizes.
 */
#include "core/history/EditHistory.h"

#include <limits>

void EditHistory::dropRedo()
{
    // A mark past the cursor names a text that is about to go. Saved at 3, undone to 1, then
    // edited: without the reset, two new steps would pass for the saved text.
    if (savedAt_ && *savedAt_ > done_)
        savedAt_.reset();
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().bytes();
        steps_.pop_back();
    }
}

void EditHistory::addStep(EditStep step)
{
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    bytes_ += steps_.back().bytes();
}

void EditHistory::record(const PageChange& change, qint64 now, quint64 serial)
{
    if (change.kind == ChangeKind::Lost) {
        clear(false);
        return;
    }
    if (givenUp_ || (change.removed.isEmpty() && change.added.isEmpty()))
        return;
    // A step undone and then a new edit: the undone ones cannot come back.
    if (canRedo()) {
        dropRedo();
        groupStepOpen_ = false;
    }
    if (groupDepth_ > 0) {
        // The step is made at the group's first real change, so a group that changes nothing
        // leaves no step.
        if (!groupStepOpen_) {
            addStep(EditStep(groupBefore_, false, now, serial));
            groupStepOpen_ = true;
        }
        EditStep& step = steps_.back();
        bytes_ -= step.bytes();
        step.add(change);
        bytes_ += step.bytes();
        return;
    }
    if (change.kind == ChangeKind::Typing && !steps_.empty() &&
        steps_.back().continuedBy(change, now, kTypingPauseMs)) {
        // The saved text lies inside the run: it stays reachable only as a step of its own.
        if (savedAt_ != done_) {
            EditStep& step = steps_.back();
            bytes_ -= step.bytes();
            step.extend(change, now);
            bytes_ += step.bytes();
            return;
        }
    }
    if (!steps_.empty())
        steps_.back().seal();
    EditStep step(change.before, change.kind == ChangeKind::Typing, now, serial);
    step.add(change);
    // A line break ends the run it was typed in.
    if (change.kind != ChangeKind::Typing || change.added.contains(QLatin1Char('\n')))
        step.seal();
    addStep(std::move(step));
}

void EditHistory::beginGroup(Selection before)
{
    if (groupDepth_++ > 0)
        return;
    seal();
    groupBefore_ = before;
    groupStepOpen_ = false;
}

void EditHistory::endGroup(Selection after)
{
    // An end without a begin is ignored, and a nested end just lowers the depth.
    if (groupDepth_ == 0 || --groupDepth_ > 0)
        return;
    givenUp_ = false;
    if (groupStepOpen_ && !steps_.empty()) {
        EditStep& step = steps_.back();
        bytes_ -= step.bytes();
        step.setAfter(after);
        step.squeeze();
        step.seal();
        bytes_ += step.bytes();
    }
    groupStepOpen_ = false;
}

void EditHistory::seal()
{
    if (!steps_.empty())
        steps_.back().seal();
}

bool EditHistory::undo(EditSurface& page)
{
    if (!canUndo())
        return false;
    seal();
    steps_[--done_].undo(page);
    return true;
}

bool EditHistory::redo(EditSurface& page)
{
    if (!canRedo())
        return false;
    steps_[done_++].redo(page);
    return true;
}

void EditHistory::clear(bool saved)
{
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    groupStepOpen_ = false;
    savedAt_ = saved ? std::optional<std::size_t>(0) : std::nullopt;
}

bool EditHistory::dropOldest()
{
    if (steps_.empty())
        return false;
    // The later steps build on the oldest, so dropping it alone would leave them a text they do
    // not fit.
    if (done_ == 0) {
        // Only steps to redo are left: the oldest of them is the next one.
        clear(atSaved());
        return true;
    }
    bytes_ -= steps_.front().bytes();
    steps_.pop_front();
    --done_;
    // Positions shift down by one: a mark at 2 becomes 1, while 0, the text before the dropped
    // step, is out of reach.
    if (savedAt_)
        savedAt_ = *savedAt_ == 0 ? std::nullopt : std::optional<std::size_t>(*savedAt_ - 1);
    if (steps_.empty())
        groupStepOpen_ = false;
    return true;
}

void EditHistory::giveUp()
{
    clear(false);
    // Inside a group, record() then passes over further edits until the outermost endGroup().
    givenUp_ = groupDepth_ > 0;
}

quint64 EditHistory::oldestSerial() const
{
    return steps_.empty() ? std::numeric_limits<quint64>::max() : steps_.front().serial();
}
