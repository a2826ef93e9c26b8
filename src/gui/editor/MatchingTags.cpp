/*
 * Finds the tag the caret stands in and the tag that pairs with it, and frames both. at() searches
 * again when the document's revision or the caret has changed, and otherwise hands back the last
 * result; paint() draws that result, so at() has to come first. The search reads whole blocks
 * forward through a TagReader, which starts from the state the control gives for the first block.
 * From an opening tag it reads on with the same reader; from a closing one it steps back a chunk
 * at a time. kPartnerReach limits how far it goes either way.
 */
#include "gui/editor/MatchingTags.h"

#include "core/text/TagPartner.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Blocks read together when searching backward, read forward as the
// colouring reads them: about this many characters.
constexpr int kChunk = 8192;

// The tag the caret at `caret` stands in: the one it is inside, else the one
// it stands just after.
const TagMark* tagAround(const std::vector<TagMark>& tags, int caret)
{
    // Only a fallback: with tags at 0 to 3 and 3 to 6 and the caret at 3, the first is noted here,
    // but the second holds the caret and is returned.
    const TagMark* after = nullptr;
    for (const TagMark& t : tags) {
        if (t.start <= caret && caret < t.end)
            return &t;
        if (t.end == caret)
            after = &t;
    }
    return after;
}

}  // namespace

MatchingTags::MatchingTags(QPlainTextEdit& edit, Control control)
    : edit_(edit), control_(std::move(control))
{
}

const std::optional<MatchingTags::Pair>& MatchingTags::at(int caretDoc)
{
    const int revision = edit_.document()->revision();
    // A search that found nothing is remembered too, so a caret in plain text is not searched for
    // again until it moves or the text changes.
    if (revision != revision_ || caretDoc != caret_) {
        revision_ = revision;
        caret_ = caretDoc;
        found_ = find(caretDoc);
    }
    return found_;
}

bool MatchingTags::current(int caretDoc) const
{
    return revision_ == edit_.document()->revision() && caret_ == caretDoc;
}

void MatchingTags::read(TagReader& reader, const QTextBlock& block)
{
    // Blocks have to come in text order, as the reader carries an open tag from one to the next.
    // spans_ serves every block and is emptied first.
    spans_.clear();
    control_.spansOf(block, control_.startOf(block), &spans_);
    reader.read(block.text(), textStart(block), spans_);
}

std::optional<MatchingTags::Pair> MatchingTags::find(int caretDoc)
{
    const QTextBlock caretBlock = edit_.document()->findBlock(caretDoc);
    if (!caretBlock.isValid())
        return std::nullopt;
    const int caret = control_.toText(caretDoc);
    // Back to the block the tag around the caret starts in.
    QTextBlock first = caretBlock;
    // A block that starts inside a tag lacks that tag's beginning, so step back until it is
    // covered or the block starts too far from the caret.
    while (htmlInTag(control_.startOf(first)) && first.previous().isValid() &&
           caret - textStart(first) <= kPartnerReach)
        first = first.previous();
    TagReader reader(htmlInTag(control_.startOf(first)));
    QTextBlock next = first;
    // Past the caret's block, reading goes on only while a tag is open, to learn where it ends.
    // next is left at the first unread block, where after() takes over.
    while (next.isValid() && (next.position() <= caretBlock.position() || reader.open()) &&
           textStart(next) - caret <= kPartnerReach) {
        read(reader, next);
        next = next.next();
    }
    const std::vector<TagMark>& tags = reader.tags();
    const TagMark* tag = tagAround(tags, caret);
    if (!tag || !canHavePartner(*tag))
        return std::nullopt;
    // A copy, since after() reads on into the same reader, and its growing vector may move the tag
    // pointed to.
    const TagMark found = *tag;
    std::optional<TagMark> partner;
    if (found.closing) {
        const std::vector<TagMark> earlier(tags.begin(), tags.begin() + (tag - tags.data()));
        partner = before(found, earlier, first);
    } else {
        partner = after(found, reader, next);
    }
    if (!partner)
        return std::nullopt;
    return Pair{found, *partner};
}

std::optional<TagMark> MatchingTags::after(const TagMark& tag, TagReader& reader, QTextBlock next)
{
    PartnerSearch search(tag);
    // The tags read so far that follow it, then block after block.
    size_t i = 0;
    while (i < reader.tags().size() && reader.tags()[i].start <= tag.start)
        ++i;
    for (;;) {
        // i is kept from block to block, so each tag is put to the search once, in text order.
        for (; i < reader.tags().size(); ++i) {
            const TagMark& t = reader.tags()[i];
            if (search.beyondReach(t))
                return std::nullopt;
            if (search.isPartner(t))
                return t;
        }
        if (!next.isValid() || textStart(next) - tag.end > kPartnerReach)
            return std::nullopt;
        read(reader, next);
        next = next.next();
    }
}

std::optional<TagMark> MatchingTags::before(const TagMark& tag, const std::vector<TagMark>& read,
                                            QTextBlock first)
{
    PartnerSearch search(tag);
    // Three answers: an empty outer value means keep looking, a filled outer one with nothing
    // inside means the search is over without a partner, and a filled inner one is the partner.
    const auto look = [&](const std::vector<TagMark>& tags) -> std::optional<std::optional<TagMark>> {
        for (auto t = tags.rbegin(); t != tags.rend(); ++t) {
            if (search.beyondReach(*t))
                return std::optional<TagMark>();
            if (search.isPartner(*t))
                return *t;
        }
        return std::nullopt;  // not yet decided
    };
    if (const auto decided = look(read))
        return *decided;
    // Chunks of blocks further back, each read forward from the state it starts in.
    int scanned = 0;
    QTextBlock end = first;
    while (end.previous().isValid() && scanned <= 3 * kPartnerReach) {
        QTextBlock start = end.previous();
        int length = start.length();
        // Whole blocks, at least one: blocks of 3000 characters each make a chunk of three, 9000
        // long.
        while (length < kChunk && start.previous().isValid()) {
            start = start.previous();
            length += start.length();
        }
        scanned += length;
        const bool startsInTag = htmlInTag(control_.startOf(start));
        TagReader reader(startsInTag);
        QTextBlock b = start;
        for (; b.isValid() && b != end; b = b.next())
            this->read(reader, b);
        // A tag that goes on past the chunk is read to its end.
        for (int more = 0; reader.open() && b.isValid() && more <= kPartnerReach; b = b.next()) {
            more += b.length();
            this->read(reader, b);
        }
        std::vector<TagMark>& tags = reader.tags();
        const int endText = textStart(end);
        // Tags from endText on belong to blocks already searched, and reading past the chunk would
        // put them to the search a second time.
        tags.erase(std::remove_if(tags.begin(), tags.end(),
                                  [endText](const TagMark& t) { return t.start >= endText; }),
                   tags.end());
        if (const auto decided = look(tags))
            return *decided;
        // A chunk that starts inside a tag has not shown where that tag begins, so one further
        // back is read even when the reach is used up.
        if (tag.start - textStart(start) > kPartnerReach && !startsInTag)
            return std::nullopt;
        end = start;
    }
    return std::nullopt;
}

void MatchingTags::paint(QPainter& painter, const QRect& area, const QTextBlock& first,
                         QPointF offset, const std::function<QRectF(const QTextBlock&)>& placeOf,
                         const std::function<int(int, bool)>& toDoc) const
{
    if (!found_ || !first.isValid())
        return;
    // A light frame: the text's colour, faint, on either kind of base.
    QColor colour = edit_.palette().color(QPalette::Text);
    colour.setAlphaF(0.55f);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    QTextDocument* doc = edit_.document();
    for (const TagMark* t : {&found_->tag, &found_->partner}) {
        const int from = toDoc(t->start, true);
        const int to = toDoc(t->end, false);
        // From the first block on screen at the earliest: a tag can be long.
        QTextBlock b = from < first.position() ? first : doc->findBlock(from);
        for (; b.isValid() && b.position() < to; b = b.next()) {
            const QRectF place = placeOf(b).translated(offset);
            if (place.top() > area.bottom())
                break;
            if (place.bottom() < area.top() || !b.isVisible())
                continue;
            const QTextLayout* layout = b.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const int lineStart = b.position() + line.textStart();
                // Each laid-out line gets a frame of its own: a tag from 10 to 60 over lines at 0
                // to 40 and 40 to 80 is framed from 10 to 40 and from 40 to 60.
                const int a = std::max(from, lineStart);
                const int z = std::min(to, lineStart + line.textLength());
                if (a >= z)
                    continue;
                const qreal left = place.left() + line.cursorToX(a - b.position());
                const qreal right = place.left() + line.cursorToX(z - b.position());
                const qreal top = place.top() + line.y();
                // The one-pixel pen draws the right and bottom edges a pixel further out, so the
                // size is one less to keep the frame within the line.
                painter.drawRect(QRectF(left, top, right - left - 1, line.height() - 1));
            }
        }
    }
}
