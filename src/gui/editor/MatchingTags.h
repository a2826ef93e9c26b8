#pragma once

#include "core/text/HtmlColours.h"
#include "core/text/TagMarks.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTextBlock>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPlainTextEdit;
class QRect;

// The tag the caret stands in and its partner, drawn with a light frame at
// paint time, as the colours are. Both are read from the colouring's spans,
// a block at a time outward from the caret, no further than kPartnerReach.
class MatchingTags {
public:
    // What the search reads of its control.
    struct Control {
        // The state a block starts in, found as for painting it.
        std::function<HtmlState(const QTextBlock&)> startOf;
        // The block's spans from that state.
        std::function<void(const QTextBlock&, HtmlState, std::vector<HtmlSpan>*)> spansOf;
        // A document position as a text position (without the joins).
        std::function<int(int)> toText;
    };
    struct Pair {
        TagMark tag;      // the one the caret stands in
        TagMark partner;
        bool operator==(const Pair&) const = default;
    };

    MatchingTags(QPlainTextEdit& edit, Control control);

    // The pair for the caret at `caretDoc` (a document position): found again
    // only when the caret or the text has changed since last asked.
    const std::optional<Pair>& at(int caretDoc);
    // The pair found when last asked.
    const std::optional<Pair>& last() const { return found_; }
    // Whether what was found when last asked is for the caret at `caretDoc`
    // and the text as it is now.
    bool current(int caretDoc) const;

    // Draws the frames that fall in `area`, as FindingMarks draws its marks.
    void paint(QPainter& painter, const QRect& area, const QTextBlock& first, QPointF offset,
               const std::function<QRectF(const QTextBlock&)>& placeOf,
               const std::function<int(int, bool)>& toDoc) const;

private:
    std::optional<Pair> find(int caretDoc);
    // Reads `block`'s tags into `reader`.
    void read(TagReader& reader, const QTextBlock& block);
    std::optional<TagMark> after(const TagMark& tag, TagReader& reader, QTextBlock next);
    std::optional<TagMark> before(const TagMark& tag, const std::vector<TagMark>& read,
                                  QTextBlock first);
    int textStart(const QTextBlock& block) const { return control_.toText(block.position()); }

    QPlainTextEdit& edit_;
    Control control_;
    std::vector<HtmlSpan> spans_;
    int revision_ = -1;
    int caret_ = -1;
    std::optional<Pair> found_;
};
