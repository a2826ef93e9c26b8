#pragma once

#include "core/screen/PageChange.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

class EditSurface;

// One step of a page's edit history: the changes it made, in order, and the
// selection before and after them. A replace run is one step of many
// changes: each costs a few bytes of places and lengths, and a text that
// repeats the one before it (the same match, the same replacement) is kept
// once.
class EditStep {
public:
    EditStep(Selection before, bool typing, qint64 time, quint64 serial)
        : before_(before), after_(before), typing_(typing), time_(time), serial_(serial)
    {
    }

    void add(const PageChange& change);
    // Whether a typed change carries on this run of typing; the run ends at
    // a pause, a caret move or a line break.
    bool continuedBy(const PageChange& change, qint64 now, qint64 pauseMs) const;
    // Takes a typed change into the run.
    void extend(const PageChange& change, qint64 now);

    bool empty() const { return count_ == 0; }
    bool typing() const { return typing_; }
    void seal() { sealed_ = true; }
    void setAfter(Selection after) { after_ = after; }
    quint64 serial() const { return serial_; }
    // What the step holds in memory, in bytes.
    qint64 bytes() const;
    // Tidies the spare room once the step is complete.
    void squeeze();

    void undo(EditSurface& page) const;
    void redo(EditSurface& page) const;

private:
    // A change as kept: where, and where its texts lie in removed_ and added_.
    struct Piece {
        int at = 0;
        qsizetype removedAt = 0;
        int removed = 0;
        qsizetype addedAt = 0;
        int added = 0;
    };
    // Every piece in order: the ones coded, then the last.
    void forEachPiece(const std::function<void(const Piece&)>& piece) const;
    // The last piece is coded once another follows it.
    void code(const Piece& piece, const Piece& before);

    QByteArray coded_;
    Piece previous_;  // the piece coded last, which the next is coded against
    Piece last_;
    int count_ = 0;
    // Each piece starts at or after the end of the one before, so that the
    // pieces can be taken back first to last.
    bool forward_ = true;
    QString removed_;
    QString added_;
    Selection before_;
    Selection after_;
    bool typing_;
    bool sealed_ = false;
    qint64 time_;
    quint64 serial_;
};
