#pragma once

#include "core/history/EditHistory.h"

#include <QElapsedTimer>

#include <array>
#include <functional>

class CommandView;
class EditSurface;

// The edit histories of the 100 pages, one of them the page on screen's, and
// the memory they may take: a page's history keeps at most kPageLimit bytes
// and all of them together kTotalLimit, the oldest steps going first. A step
// larger than a page may keep is not kept: the history then starts again.
class PageHistories {
public:
    static constexpr int kPageCount = 100;
    static constexpr qint64 kPageLimit = qint64(64) << 20;
    static constexpr qint64 kTotalLimit = qint64(256) << 20;

    PageHistories();

    // The "Undo Edit" and "Redo Edit" entries follow the page on screen's history.
    void setView(CommandView* view);
    // Milliseconds on a steady clock, for the pauses that end a run of typing.
    void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }
    // Other limits than kPageLimit and kTotalLimit (for tests).
    void setLimits(qint64 page, qint64 total)
    {
        pageLimit_ = page;
        totalLimit_ = total;
    }
    // Off, nothing is recorded (to measure what recording costs).
    void setRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }

    EditHistory& at(int page);
    EditHistory& current() { return at(current_); }
    int currentPage() const { return current_; }
    // Another page is shown: its history is the one edits go to.
    void setCurrent(int page);

    // A change of the page on screen, unless it is a step being taken back.
    void record(const PageChange& change);
    // The whole text replaced (the one-level insertion undo): kept as the
    // change between the two texts.
    void recordReplaced(const QString& before, const QString& after, Selection was, Selection now);
    void beginGroup(Selection before) { current().beginGroup(before); }
    void endGroup(Selection after);

    // A step back or forward on the page on screen; false when there is none.
    bool undo(EditSurface& page);
    bool redo(EditSurface& page);
    bool replaying() const { return replaying_; }

    // A new history for one page or for every page.
    void clear(int page, bool saved);
    void clearAll();
    qint64 bytes() const;
    // The entries show the page on screen's state.
    void show();

private:
    void makeRoom();

    std::array<EditHistory, kPageCount> pages_;
    int current_ = 1;
    qint64 pageLimit_ = kPageLimit;
    qint64 totalLimit_ = kTotalLimit;
    quint64 serial_ = 0;
    bool recording_ = true;
    bool replaying_ = false;
    CommandView* view_ = nullptr;
    int shown_ = -1;  // the entries' state last shown
    QElapsedTimer steady_;
    std::function<qint64()> clock_;
};
