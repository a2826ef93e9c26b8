#include "gui/editor/DocumentPieces.h"

#include <QTextDocument>

// The toolkit offers the text only as a fresh copy; its storage is reached
// through the document's private side, which the toolkit ships for this use.
// Built only with TAGLOOM_QT_PRIVATE (see CMakeLists.txt): the layout behind
// it may change in any Qt release.
#include <private/qtextdocument_p.h>

#include <algorithm>

namespace {
// A hint to fetch memory ahead of its use; a compiler without one gets none.
inline void prefetch(const void* at)
{
#if defined(__GNUC__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}

bool allLineBreaks(const QChar* from, qsizetype count)
{
    return std::all_of(from, from + count, [](QChar c) {
        return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator;
    });
}
}  // namespace

void forEachDocumentPiece(const QTextDocument& document,
                          const std::function<void(QStringView)>& piece)
{
    const QTextDocumentPrivate* d = QTextDocumentPrivate::get(&document);
    const QString buffer = d->buffer();  // shared, not copied
    const QChar* chars = buffer.constData();
    static const QChar kSeparator = QChar::ParagraphSeparator;

    // Runs of fragments that lie one after another in the storage go out as
    // one piece. A text set whole keeps its lines there with the original line
    // break between them, and its block separators elsewhere: such a separator
    // is covered by the line break already in the run.
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype breaksDue = 0;
    const auto flush = [&] {
        if (end > start)
            piece(QStringView(chars + start, end - start));
        for (; breaksDue > 0; --breaksDue)
            piece(QStringView(&kSeparator, 1));
    };

    // The fragments are taken a batch at a time and the characters the runs
    // are checked by are fetched ahead: read one by one, on a large page, each is
    // a wait on memory.
    constexpr int kBatch = 512;
    constexpr qsizetype kLongRun = 64 * 1024;
    constexpr qsizetype kFragmentsAhead = 64;
    qsizetype ats[kBatch];
    qsizetype sizes[kBatch];
    qsizetype left = document.characterCount() - 1;  // not the last block's separator
    auto it = d->begin();
    while (it != d->end() && left > 0) {
        int count = 0;
        for (; count < kBatch && it != d->end() && left > 0; ++it, ++count) {
            // The walk in text order goes down the fragment tree, a wait on
            // memory at each step; a page set whole keeps its fragments in
            // text order in their array, so the ones ahead are fetched early.
            prefetch(reinterpret_cast<const char*>(*it) + kFragmentsAhead * sizeof(**it));
            ats[count] = (*it)->stringPosition;
            sizes[count] = std::min<qsizetype>((*it)->size_array[0], left);
            left -= sizes[count];
            prefetch(chars + ats[count] + sizes[count]);
            if (sizes[count] == 1)
                prefetch(chars + ats[count]);
        }
        for (int i = 0; i < count; ++i) {
            const qsizetype at = ats[i];
            const qsizetype size = sizes[i];
            const bool separator = size == 1 && chars[at] == QChar::ParagraphSeparator;
            if (end - start >= kLongRun) {
                // Handed on while the rest is gathered.
                flush();
                start = at;
                end = at + size;
            } else if (breaksDue == 0 && end > start && at == end) {
                end += size;
            } else if (end > start && separator) {
                ++breaksDue;
            } else if (breaksDue > 0 && at == end + breaksDue &&
                       allLineBreaks(chars + end, breaksDue)) {
                end = at + size;
                breaksDue = 0;
            } else {
                flush();
                start = at;
                end = at + size;
            }
        }
    }
    flush();
}
