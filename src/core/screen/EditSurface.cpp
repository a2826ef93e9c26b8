/*
 * Holds back change and selection notifications while a batch is open, counting nested batches,
 * and raises each at most once when the outermost ends.
 */
#include "core/screen/EditSurface.h"


EditSurface::~EditSurface() = default;

void EditSurface::raiseChange() const
{
    if (batch_ > 0)
        changeDue_ = true;
    else if (onChange)
        onChange();
}

void EditSurface::raiseSelChange() const
{
    if (batch_ > 0)
        selChangeDue_ = true;
    else if (onSelChange)
        onSelChange();
}

void EditSurface::beginBatch()
{
    if (batch_++ == 0)
        batchBegun();
}

void EditSurface::endBatch()
{
    if (batch_ == 0)
        return;
    if (batch_ > 1) {
        --batch_;
        return;
    }
    // What the implementation raises while it closes the batch is due too.
    batchEnded();
    batch_ = 0;
    const bool change = changeDue_;
    const bool selChange = selChangeDue_;
    // Cleared before the callbacks run, so a callback that opens a batch of its own starts with
    // nothing due.
    changeDue_ = selChangeDue_ = false;
    if (change)
        raiseChange();
    if (selChange)
        raiseSelChange();
}
