/*
 * Converts between an offset in UTF-16 units and a line and column, by walking the text piece by
 * piece and counting its breaks. A line or a surrogate pair may be cut between two pieces, so the
 * counters, the offset of the current piece and the memory of a high surrogate live outside the
 * callback and carry over. The callback has no way to stop the source: once an answer is found, it
 * passes over the pieces that still come. The page versions wrap the page as a source and share
 * the same code. The parser for a typed line number stands on its own.
 */
#include "core/text/LinePlaces.h"

#include "core/screen/EditSurface.h"

#include <algorithm>
#include <climits>

namespace {

constexpr char16_t kParagraph = 0x2029;

bool isBreak(char16_t c)
{
    return c == u'\n' || c == kParagraph;
}

// Holds the page by reference, so the source must not outlive it; here it lasts for one call.
PieceSource piecesOf(const EditSurface& page)
{
    return [&page](const std::function<void(QStringView)>& piece) { page.forEachPiece(piece); };
}

}  // namespace

LinePlace linePlaceAt(const PieceSource& pieces, int position)
{
    const qsizetype caret = std::max(position, 0);
    qsizetype at = 0;         // where the piece starts in the text
    qsizetype lineStart = 0;  // where the caret's line starts, as far as read
    qsizetype pairs = 0;      // surrogate pairs from there to the caret
    qsizetype breaksBefore = 0;
    qsizetype breaksAfter = 0;
    bool afterHigh = false;  // a pair may be cut between two pieces
    pieces([&](QStringView piece) {
        const char16_t* p = piece.utf16();
        const qsizetype n = piece.size();
        // The units of this piece before the caret: with the caret at 5 and a piece of 4 starting
        // at 3, two. A piece wholly past the caret gives a negative difference, held at 0.
        const qsizetype before = std::clamp<qsizetype>(caret - at, 0, n);
        for (qsizetype i = 0; i < before; ++i) {
            const char16_t c = p[i];
            if (isBreak(c)) {
                ++breaksBefore;
                lineStart = at + i + 1;
                pairs = 0;
                afterHigh = false;
                continue;
            }
            // A pair counts once its low half is read, so a caret between the halves and one right
            // after them give the same column.
            const bool low = (c & 0xFC00) == 0xDC00;
            if (afterHigh && low)
                ++pairs;
            afterHigh = !low && (c & 0xFC00) == 0xD800;
        }
        // Past the caret only the line breaks count; a loop the compiler can widen.
        qsizetype breaks = 0;
        for (qsizetype i = before; i < n; ++i)
            breaks += qsizetype(p[i] == u'\n') | qsizetype(p[i] == kParagraph);
        breaksAfter += breaks;
        at += n;
    });
    LinePlace place;
    place.line = int(1 + breaksBefore);
    // By now `at` is the length of the whole text, which holds a position past the end to the end.
    place.column = int(1 + std::min(caret, at) - lineStart - pairs);
    place.lines = int(1 + breaksBefore + breaksAfter);
    return place;
}

LinePlace linePlaceAt(const EditSurface& page, int position)
{
    return linePlaceAt(piecesOf(page), position);
}

int lineStartOf(const PieceSource& pieces, int line)
{
    if (line <= 1)
        return 0;
    const qsizetype wanted = qsizetype(line) - 1;  // the line breaks before it
    qsizetype breaks = 0;
    qsizetype start = 0;
    qsizetype at = 0;
    pieces([&](QStringView piece) {
        // `at` is no longer kept up once the line is found, so later pieces must not be counted.
        if (breaks == wanted)
            return;
        const char16_t* p = piece.utf16();
        for (qsizetype i = 0; i < piece.size(); ++i) {
            if (isBreak(p[i])) {
                start = at + i + 1;
                if (++breaks == wanted)
                    return;
            }
        }
        at += piece.size();
    });
    return int(start);
}

int lineStartOf(const EditSurface& page, int line)
{
    return lineStartOf(piecesOf(page), line);
}

int placeOf(const PieceSource& pieces, int line, int column)
{
    const qsizetype wanted = qsizetype(std::max(line, 1)) - 1;  // the line breaks before it
    qsizetype left = qsizetype(std::max(column, 1)) - 1;        // characters to pass on it
    qsizetype breaks = 0;
    qsizetype at = 0;
    qsizetype place = 0;
    bool done = false;
    bool afterHigh = false;
    pieces([&](QStringView piece) {
        const char16_t* p = piece.utf16();
        for (qsizetype i = 0; i < piece.size() && !done; ++i) {
            const char16_t c = p[i];
            if (breaks < wanted) {
                if (isBreak(c)) {
                    ++breaks;
                    place = at + i + 1;
                }
                continue;
            }
            const bool low = (c & 0xFC00) == 0xDC00;
            // The column may be used up by a high half; its low half is still passed, so the place
            // never falls inside a pair.
            if (isBreak(c) || (left == 0 && !(afterHigh && low))) {
                done = true;
                break;
            }
            // The low half of a pair is passed with its high half.
            if (!(afterHigh && low))
                --left;
            afterHigh = !low && (c & 0xFC00) == 0xD800;
            place = at + i + 1;
        }
        at += piece.size();
    });
    return int(breaks < wanted ? at : place);
}

int placeOf(const EditSurface& page, int line, int column)
{
    return placeOf(piecesOf(page), line, column);
}

std::optional<int> typedLineNumber(const QString& typed)
{
    const QStringView text = QStringView(typed).trimmed();
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    // Catches an empty box and a sign with no digits.
    if (i == text.size())
        return std::nullopt;
    // Held at one more than INT_MAX, so that -2147483648 still comes out exact. Ten times that is
    // far within 64 bits.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Held once past int: the rest of the digits cannot bring it back.
        value = std::min<qint64>(value * 10 + (c - u'0'), qint64(INT_MAX) + 1);
    }
    if (negative)
        return int(std::max<qint64>(-value, INT_MIN));
    return int(std::min<qint64>(value, INT_MAX));
}
