#include "core/text/PieceSearch.h"

#include <algorithm>
#include <climits>

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
}

}  // namespace

int findInPieces(const PieceSource& pieces, const QString& what, int start, int end,
                 SearchOptions options)
{
    const qsizetype m = what.size();
    if (what.isEmpty())
        return -1;
    const qsizetype from = std::max(start, 0);
    const qsizetype until = end < 0 ? qsizetype(INT_MAX) : end;
    if (from >= until)
        return -1;
    const Qt::CaseSensitivity cs =
        options.testFlag(SearchOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool wholeWord = options.testFlag(SearchOption::WholeWord);
    // A line break comes as '\n' or U+2029; a text to find without one can
    // be looked for in the pieces as they are, since neither break matches
    // it and both are word boundaries.
    const bool breaksInWhat = std::any_of(what.begin(), what.end(), isBreak);

    // `held` is the text from heldPos on that a match may still start in or
    // must look back at: the end of what came before, and, where breaks are
    // to be matched, every piece.
    QString held;
    qsizetype heldPos = 0;
    qsizetype next = from;  // the first place a match may still start
    qsizetype pos = 0;      // the text so far
    qsizetype found = -1;
    bool done = false;

    // Matches starting in [next, lastStart] of `view`, which holds the text
    // from viewPos on; `last` when nothing comes after it.
    const auto scan = [&](QStringView view, qsizetype viewPos, QChar before, bool last) {
        const qsizetype viewEnd = viewPos + view.size();
        const qsizetype lastStart =
            std::min(viewEnd - m - (wholeWord && !last ? 1 : 0), until - m);
        for (qsizetype at = std::max<qsizetype>(next - viewPos, 0); at + viewPos <= lastStart;) {
            at = view.indexOf(what, at, cs);
            if (at < 0 || at + viewPos > lastStart)
                break;
            const QChar prior = at > 0 ? view[at - 1] : before;
            const bool boundedBefore = !prior.isLetterOrNumber();
            const bool boundedAfter = at + m >= view.size() || !view[at + m].isLetterOrNumber();
            if (!wholeWord || (boundedBefore && boundedAfter)) {
                found = viewPos + at;
                done = true;
                return;
            }
            ++at;
        }
        next = std::max(next, lastStart + 1);
        done = next > until - m;
    };
    // What is held is cut to what a match may still need.
    const auto keep = [&] {
        const qsizetype drop = std::clamp<qsizetype>(next - 1 - heldPos, 0, held.size());
        held.remove(0, drop);
        heldPos += drop;
    };

    constexpr qsizetype kWindow = 64 * 1024;
    pieces([&](QStringView piece) {
        const qsizetype pieceStart = pos;
        pos += piece.size();
        if (done || pos <= next - 1)
            return;
        if (breaksInWhat) {
            if (held.isEmpty())
                heldPos = pieceStart;
            const qsizetype was = held.size();
            held += piece;
            std::replace(held.begin() + was, held.end(), QChar(QChar::ParagraphSeparator),
                         QChar(QLatin1Char('\n')));
            if (held.size() >= kWindow) {
                scan(held, heldPos, QChar(), false);
                keep();
            }
            return;
        }
        // Matches that start in what is held and run into this piece.
        if (!held.isEmpty()) {
            held += piece.first(std::min<qsizetype>(piece.size(), m + 1));
            scan(held, heldPos, QChar(), false);
            if (done)
                return;
            held.truncate(pieceStart - heldPos);
        }
        // Then those that start in the piece itself.
        const QChar before = held.isEmpty() ? QChar() : held.back();
        scan(piece, pieceStart, before, false);
        if (done)
            return;
        // The piece's end, with the character before it, is held for the next.
        const qsizetype tail = std::min<qsizetype>(piece.size(), m + 1);
        if (tail < piece.size() || held.isEmpty()) {
            held = piece.last(tail).toString();
            heldPos = pos - tail;
        } else {
            held += piece;
        }
        keep();
    });
    if (!done && !held.isEmpty())
        scan(held, heldPos, QChar(), true);
    return int(found);
}
