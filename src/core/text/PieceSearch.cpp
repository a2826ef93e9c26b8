#include "core/text/PieceSearch.h"

#include "core/EditSurface.h"

#include <algorithm>
#include <climits>

namespace {
constexpr qsizetype kWindow = 64 * 1024;
}

int findInPieces(const PieceSource& pieces, const QString& what, int start, int end, int options)
{
    const qsizetype m = what.size();
    if (what.isEmpty())
        return -1;
    const qsizetype from = std::max(start, 0);
    const qsizetype until = end < 0 ? qsizetype(INT_MAX) : end;
    if (from >= until)
        return -1;
    const Qt::CaseSensitivity cs =
        (options & EditSurface::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool wholeWord = options & EditSurface::WholeWord;

    // The window holds the text from winPos on, and always the character
    // before the first place a match may still start, for the whole-word test.
    QString window;
    window.reserve(kWindow + m + 16);
    qsizetype winPos = 0;
    qsizetype next = from;  // the first place a match may still start
    qsizetype pos = 0;      // the text so far
    qsizetype found = -1;
    bool done = false;

    const auto scan = [&](bool last) {
        const qsizetype winEnd = winPos + window.size();
        // A match must lie in the window, end by `until`, and, for the
        // whole-word test, have the character after it there too unless the
        // text ends.
        const qsizetype lastStart =
            std::min(winEnd - m - (wholeWord && !last ? 1 : 0), until - m);
        const QStringView view(window);
        for (qsizetype at = next - winPos; at + winPos <= lastStart;) {
            at = view.indexOf(what, at, cs);
            if (at < 0 || at + winPos > lastStart)
                break;
            const bool boundedBefore = at + winPos == 0 || !view[at - 1].isLetterOrNumber();
            const bool boundedAfter = at + m >= view.size() || !view[at + m].isLetterOrNumber();
            if (!wholeWord || (boundedBefore && boundedAfter)) {
                found = winPos + at;
                done = true;
                return;
            }
            ++at;
        }
        next = std::max(next, lastStart + 1);
        if (next > until - m)
            done = true;
        const qsizetype drop = std::clamp<qsizetype>(next - 1 - winPos, 0, window.size());
        window.remove(0, drop);
        winPos += drop;
    };

    pieces([&](QStringView piece) {
        const qsizetype pieceStart = pos;
        pos += piece.size();
        if (done)
            return;
        if (window.isEmpty()) {
            // Nothing gathered yet: the text before the character that comes
            // before `next` is not needed.
            const qsizetype skip = std::clamp<qsizetype>(next - 1 - pieceStart, 0, piece.size());
            winPos = pieceStart + skip;
            piece = piece.sliced(skip);
        }
        const qsizetype was = window.size();
        window += piece;
        std::replace(window.begin() + was, window.end(), QChar(QChar::ParagraphSeparator),
                     QChar(QLatin1Char('\n')));
        if (window.size() >= kWindow)
            scan(false);
    });
    if (!done)
        scan(true);
    return int(found);
}
