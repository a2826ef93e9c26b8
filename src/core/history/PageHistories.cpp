/*
 * Keeps one edit history per page, sends each change to the current page's, and holds their memory
 * within a page limit and a total limit. record stamps a change with the time and a serial number,
 * then makes room, then refreshes the undo and redo entries. While undo or redo runs, replaying_
 * turns recording away.
 */
#include "core/history/PageHistories.h"

#include "core/history/TextDiff.h"
#include "core/screen/CommandView.h"
#include "core/screen/EditSurface.h"

#include <QScopedValueRollback>

#include <algorithm>

PageHistories::PageHistories()
{
    steady_.start();
    clock_ = [this] { return steady_.elapsed(); };
}

void PageHistories::setView(CommandView* view)
{
    view_ = view;
    // -1 matches none of the states 0 to 3, so show sets the entries of the new view whatever they
    // were.
    shown_ = -1;
    show();
}

EditHistory& PageHistories::at(int page)
{
    // Pages count from 1 and out-of-range numbers are clamped: 0 gives page 1's history, 250 gives
    // page 100's.
    return pages_[std::size_t(std::clamp(page, 1, kPageCount) - 1)];
}

void PageHistories::setCurrent(int page)
{
    // Has to come before current_ changes, or the page being entered would be sealed instead of
    // the one being left.
    current().seal();
    current_ = std::clamp(page, 1, kPageCount);
    show();
}

void PageHistories::record(const PageChange& change)
{
    if (!recording_ || replaying_)
        return;
    // One serial counts across all pages, which lets makeRoom compare the age of steps from
    // different histories.
    current().record(change, clock_(), ++serial_);
    makeRoom();
    show();
}

void PageHistories::recordReplaced(const QString& before, const QString& after, Selection was,
                                   Selection now)
{
    if (!recording_ || replaying_)
        return;
    PageChange change = changeBetween(before, after, 0);
    change.before = was;
    change.after = now;
    record(change);
}

void PageHistories::endGroup(Selection after)
{
    current().endGroup(after);
    show();
}

void PageHistories::makeRoom()
{
    // Only the current page's history has just grown, so it alone is held to the page limit. Its
    // newest step is spared until it proves too large by itself.
    EditHistory& shown = current();
    if (shown.bytes() > pageLimit_) {
        while (shown.stepCount() > 1 && shown.bytes() > pageLimit_)
            shown.dropOldest();
        if (shown.bytes() > pageLimit_)
            shown.giveUp();
    }
    qint64 total = bytes();
    while (total > totalLimit_) {
        // The oldest step of all goes; the newest one stays while it fits.
        EditHistory* oldest = nullptr;
        for (EditHistory& h : pages_) {
            if (h.stepCount() > 0 && (!oldest || h.oldestSerial() < oldest->oldestSerial()))
                oldest = &h;
        }
        // No steps are left anywhere, so nothing more can be freed even if the total is still
        // over.
        if (!oldest)
            break;
        const qint64 before = oldest->bytes();
        oldest->dropOldest();
        total -= before - oldest->bytes();
    }
}

bool PageHistories::undo(EditSurface& page)
{
    // Put back when the function returns, so a change reported while the step is applied does not
    // become a new step.
    const QScopedValueRollback replaying(replaying_, true);
    const bool done = current().undo(page);
    show();
    return done;
}

bool PageHistories::redo(EditSurface& page)
{
    const QScopedValueRollback replaying(replaying_, true);
    const bool done = current().redo(page);
    show();
    return done;
}

void PageHistories::clear(int page, bool saved)
{
    at(page).clear(saved);
    show();
}

void PageHistories::clearAll()
{
    for (EditHistory& h : pages_)
        h.clear(true);
    show();
}

qint64 PageHistories::bytes() const
{
    qint64 total = 0;
    for (const EditHistory& h : pages_)
        total += h.bytes();
    return total;
}

void PageHistories::show()
{
    if (!view_)
        return;
    // Bit 0 is undo and bit 1 is redo: 1 means undo alone, 3 means both. The view is touched only
    // when this differs from what was last shown.
    const int state = int(current().canUndo()) | int(current().canRedo()) << 1;
    if (state == shown_)
        return;
    shown_ = state;
    view_->setEnabled(QStringLiteral("undoedit"), current().canUndo());
    view_->setEnabled(QStringLiteral("redoedit"), current().canRedo());
}
