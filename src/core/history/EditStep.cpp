/*
 * Packs the changes of one edit step into a compact byte string and plays them on a page,
 * backwards or forwards. add keeps the newest change uncoded in last_ and codes it once another
 * follows, so a run of typing can still grow through extend, which expects a change that
 * continuedBy has accepted. forEachPiece decodes in the order code wrote, and undo and redo both
 * draw on it. Each place counts in the text as the earlier changes left it.
 */
#include "core/history/EditStep.h"

#include "core/screen/EditSurface.h"

#include <vector>

namespace {

enum : char { kSameRemoved = 1, kSameAdded = 2 };

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02. Zero still takes one byte.
void putNumber(QByteArray& out, quint64 n)
{
    do {
        const char low = char(n & 0x7f);
        n >>= 7;
        out.append(n ? char(low | 0x80) : low);
    } while (n);
}

// Must start on the first byte putNumber wrote for a number, and leaves `at` just past its last.
quint64 takeNumber(const char*& at)
{
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*at++);
        n |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

// Signed places as small numbers either side of 0.
quint64 zigzag(qint64 n) { return n < 0 ? (quint64(-n) << 1) - 1 : quint64(n) << 1; }
// 0, 1, 2, 3 read back as 0, -1, 1, -2.
qint64 unzigzag(quint64 n) { return (n & 1) ? -qint64((n + 1) >> 1) : qint64(n >> 1); }

}  // namespace

void EditStep::code(const Piece& piece, const Piece& before)
{
    // Place and length are enough to compare, because add has already pointed a repeated text at
    // the copy before it.
    const char flags = char((piece.removedAt == before.removedAt && piece.removed == before.removed ? kSameRemoved : 0) |
                            (piece.addedAt == before.addedAt && piece.added == before.added ? kSameAdded : 0));
    coded_.append(flags);
    // Counted from the end of what the piece before added: after 3 characters added at 10, a piece
    // at 20 is 7 away, written as 14. It is signed because a later change may lie further up the
    // page.
    putNumber(coded_, zigzag(qint64(piece.at) - (before.at + before.added)));
    if (!(flags & kSameRemoved)) {
        // A new text is appended right behind the last piece's, so this distance is 0 and takes
        // one byte.
        putNumber(coded_, quint64(piece.removedAt - (before.removedAt + before.removed)));
        putNumber(coded_, quint64(piece.removed));
    }
    if (!(flags & kSameAdded)) {
        putNumber(coded_, quint64(piece.addedAt - (before.addedAt + before.added)));
        putNumber(coded_, quint64(piece.added));
    }
}

void EditStep::add(const PageChange& change)
{
    Piece piece;
    piece.at = change.at;
    // A text the same as the last piece's is kept once.
    const bool sameRemoved = count_ > 0 &&
                             QStringView(removed_).sliced(last_.removedAt, last_.removed) == change.removed;
    const bool sameAdded = count_ > 0 &&
                           QStringView(added_).sliced(last_.addedAt, last_.added) == change.added;
    piece.removed = int(change.removed.size());
    piece.removedAt = sameRemoved ? last_.removedAt : removed_.size();
    if (!sameRemoved)
        removed_ += change.removed;
    piece.added = int(change.added.size());
    piece.addedAt = sameAdded ? last_.addedAt : added_.size();
    if (!sameAdded)
        added_ += change.added;
    if (count_ > 0) {
        // One piece that added 3 characters at 10 needs the next at 13 or later; once that fails,
        // the step stays unfit for undoing first to last.
        forward_ = forward_ && piece.at >= last_.at + last_.added;
        // The first piece is coded against a blank one, which is also what forEachPiece starts
        // from.
        code(last_, count_ > 1 ? previous_ : Piece());
        previous_ = last_;
    }
    last_ = piece;
    ++count_;
    after_ = change.after;
}

bool EditStep::continuedBy(const PageChange& change, qint64 now, qint64 pauseMs) const
{
    // With a single piece nothing is coded yet, so extend may still change last_ and both texts.
    if (!typing_ || sealed_ || count_ != 1 || change.kind != ChangeKind::Typing ||
        now - time_ >= pauseMs || change.before != after_ ||
        change.added.contains(QLatin1Char('\n')))
        return false;
    // Typing on after the run's text.
    if (change.removed.isEmpty() && !change.added.isEmpty())
        return last_.added > 0 && change.at == last_.at + last_.added;
    // Deleting on, backwards or forwards, after a run of deletions.
    if (change.added.isEmpty() && !change.removed.isEmpty() && last_.added == 0)
        return change.at + change.removed.size() == last_.at || change.at == last_.at;
    return false;
}

void EditStep::extend(const PageChange& change, qint64 now)
{
    // The run's one piece holds the whole of both texts.
    if (change.removed.isEmpty()) {
        added_ += change.added;
        last_.added += int(change.added.size());
    } else if (change.at < last_.at) {
        // Backspace at 9 after a run that starts at 10: the character goes in front and the run
        // now starts at 9. Forward delete stays at the same place and appends.
        removed_.prepend(change.removed);
        last_.at = change.at;
        last_.removed += int(change.removed.size());
    } else {
        removed_ += change.removed;
        last_.removed += int(change.removed.size());
    }
    after_ = change.after;
    time_ = now;
}

qint64 EditStep::bytes() const
{
    // Capacity rather than length, since spare room takes memory too until squeeze gives it back.
    return qint64(sizeof(EditStep)) + coded_.capacity() +
           qint64(removed_.capacity() + added_.capacity()) * qint64(sizeof(QChar));
}

void EditStep::squeeze()
{
    coded_.squeeze();
    removed_.squeeze();
    added_.squeeze();
}

void EditStep::forEachPiece(const std::function<void(const Piece&)>& each) const
{
    Piece before;
    const char* at = coded_.constData();
    const char* end = at + coded_.size();
    while (at < end) {
        const char flags = *at++;
        Piece p;
        p.at = int(before.at + before.added + unzigzag(takeNumber(at)));
        // A text is the one before it again, or comes after it.
        const auto text = [&at](bool same, qsizetype beforeAt, int beforeSize, qsizetype& textAt, int& size) {
            // The place must be read before the length, as code wrote them.
            textAt = same ? beforeAt : beforeAt + beforeSize + qsizetype(takeNumber(at));
            size = same ? beforeSize : int(takeNumber(at));
        };
        text(flags & kSameRemoved, before.removedAt, before.removed, p.removedAt, p.removed);
        text(flags & kSameAdded, before.addedAt, before.added, p.addedAt, p.added);
        each(p);
        before = p;
    }
    if (count_ > 0)
        each(last_);
}

void EditStep::undo(EditSurface& page) const
{
    page.beginBatch();
    if (forward_) {
        // First to last: each piece stands where it was made, moved by what
        // taking back the ones before it changed.
        qint64 moved = 0;
        // "a a" made "bcd bcd" has pieces at 0 and 4. Taking back the first shortens the text by
        // 2, so the second is found at 2.
        forEachPiece([&](const Piece& p) {
            page.select(int(p.at + moved), p.added);
            page.setSelText(removed_.mid(p.removedAt, p.removed));
            moved += p.removed - p.added;
        });
    } else {
        // Last first, each put back where it was made.
        std::vector<Piece> pieces;
        pieces.reserve(std::size_t(count_));
        // The coding can only be read forwards, so the pieces are gathered before they are walked
        // from the end.
        forEachPiece([&](const Piece& p) { pieces.push_back(p); });
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            page.select(it->at, it->added);
            page.setSelText(removed_.mid(it->removedAt, it->removed));
        }
    }
    // Comes last because the edits above select text of their own.
    page.select(before_.start, before_.length);
    page.endBatch();
}

void EditStep::redo(EditSurface& page) const
{
    page.beginBatch();
    // Places were recorded with the earlier changes already made, so replaying in order needs no
    // shifting.
    forEachPiece([&](const Piece& p) {
        page.select(p.at, p.removed);
        page.setSelText(added_.mid(p.addedAt, p.added));
    });
    page.select(after_.start, after_.length);
    page.endBatch();
}
