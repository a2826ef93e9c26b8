#include "gui/editor/PageJoins.h"

#include "gui/editor/DocumentPieces.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace {

// Pieces of a line held in pieces, where the control scrolls sideways: cut
// near kPieceLength, never longer than twice that nor, once cut, shorter than
// a quarter of it.
constexpr int kMostPiece = 2 * PageJoins::kPieceLength;
constexpr int kLeastPiece = PageJoins::kPieceLength / 4;

// Where to cut near `target`: after a blank, a '>' or a ',' when one is near,
// else at the target, never between the halves of a surrogate pair.
int cutNear(QStringView line, int target, int reach)
{
    for (int at = target; at > target - reach; --at) {
        if (isCutAfter(line[at - 1]))
            return at;
    }
    return line[target - 1].isHighSurrogate() ? target - 1 : target;
}

}  // namespace

PageJoins::PageJoins(QPlainTextEdit& edit, Control control)
    : edit_(edit), control_(std::move(control)), measure_(edit)
{
}

// The state moves with the block through the document's own edits: a block
// split in two keeps it on its first part, two blocks joined keep the second's.
void PageJoins::markJoin(QTextBlock block, bool on)
{
    const int state = block.userState() == -1 ? 0 : block.userState();
    const int marked = on ? state | kJoinedBit : state & ~kJoinedBit;
    block.setUserState(marked == 0 ? -1 : marked);
}

bool PageJoins::wraps() const
{
    return edit_.lineWrapMode() != QPlainTextEdit::NoWrap;
}

std::vector<int> PageJoins::places() const
{
    std::vector<int> places;
    index_.forEachIn(0, INT_MAX, [&](int join) { places.push_back(join - int(places.size())); });
    return places;
}

// ---- the text between the joins

QString PageJoins::withoutJoins(const QString& docText, int from) const
{
    QString out;
    out.reserve(docText.size());
    qsizetype kept = 0;
    index_.forEachIn(from, from + int(docText.size()), [&](int join) {
        const qsizetype at = join - from;
        out += QStringView(docText).sliced(kept, at - kept);
        kept = at + 1;
    });
    out += QStringView(docText).sliced(kept);
    out.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return out;
}

void PageJoins::forEachRun(const std::function<void(QStringView)>& run) const
{
    if (index_.empty()) {
        forEachDocumentPiece(*edit_.document(), run);
        return;
    }
    std::vector<int> joins;
    joins.reserve(size_t(index_.size()) + 1);
    index_.forEachIn(0, INT_MAX, [&joins](int join) { joins.push_back(join); });
    joins.push_back(INT_MAX);
    size_t next = 0;
    qsizetype offset = 0;  // where the piece starts in the document
    forEachDocumentPiece(*edit_.document(), [&](QStringView v) {
        qsizetype kept = 0;
        while (joins[next] < offset + v.size()) {
            const qsizetype at = joins[next] - offset;
            if (at > kept)
                run(v.sliced(kept, at - kept));
            kept = at + 1;
            ++next;
        }
        if (kept < v.size())
            run(v.sliced(kept));
        offset += v.size();
    });
}

// ---- a new text

bool PageJoins::hasLongLine(const QString& text)
{
    for (qsizetype at = 0; at < text.size();) {
        qsizetype next = text.indexOf(QLatin1Char('\n'), at);
        if (next < 0)
            next = text.size();
        if (next - at > kLongLine)
            return true;
        at = next + 1;
    }
    return false;
}

void PageJoins::insertWithJoins(const QString& text, std::vector<int>* joins)
{
    // The document makes one break of "\r\n" and of a lone '\r'; so does this,
    // so that a position here is one there.
    QString plain = text;
    if (plain.contains(QLatin1Char('\r'))) {
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    // The document gets the text a chunk at a time, each read while it is
    // still in the cache: a whole copy of a large page would not fit there.
    constexpr qsizetype kChunk = 32 * 1024;
    QTextCursor cursor(edit_.document());
    cursor.beginEditBlock();
    QString chunk;
    chunk.reserve(kChunk + kLongLine);
    qsizetype written = 0;  // where the chunk starts in the document
    const auto add = [&](QStringView part) {
        chunk += part;
        if (chunk.size() >= kChunk) {
            cursor.insertText(chunk);
            written += chunk.size();
            chunk.resize(0);
        }
    };
    const QStringView all(plain);
    qsizetype at = 0;
    qsizetype paragraph = plain.indexOf(QChar::ParagraphSeparator);
    while (at <= plain.size()) {
        if (paragraph >= 0 && paragraph < at)
            paragraph = plain.indexOf(QChar::ParagraphSeparator, at);
        qsizetype end = plain.indexOf(QLatin1Char('\n'), at);
        if (end < 0)
            end = plain.size();
        if (paragraph >= 0 && paragraph < end)
            end = paragraph;
        const QStringView line = all.sliced(at, end - at);
        if (line.size() > kLongLine) {
            qsizetype kept = 0;
            for (const int cut : cutPoints(line, false)) {
                add(line.sliced(kept, cut - kept));
                joins->push_back(int(written + chunk.size()));
                static const QChar join = QChar::ParagraphSeparator;
                add(QStringView(&join, 1));
                kept = cut;
            }
            add(line.sliced(kept));
        } else {
            add(line);
        }
        if (end < plain.size())
            add(all.sliced(end, 1));
        at = end + 1;
    }
    if (!chunk.isEmpty())
        cursor.insertText(chunk);
    cursor.endEditBlock();
}

void PageJoins::setText(const QString& text)
{
    std::vector<int> joins;
    // The page is told of its new text once the joins are known.
    ++editing_;
    QTextDocument* document = edit_.document();
    if (hasLongLine(text)) {
        edit_.setPlainText(QString());
        insertWithJoins(text, &joins);
        // As a new text does: the caret at the start, nothing changed.
        edit_.setTextCursor(QTextCursor(document));
        document->setModified(false);
    } else {
        edit_.setPlainText(text);
    }
    index_.assign(joins);
    if (!joins.empty()) {
        // Block by block: looking each join up would cost a walk down the tree.
        QTextBlock block = document->findBlock(joins.front());
        for (const int join : joins) {
            while (block.position() + block.length() - 1 < join)
                block = block.next();
            markJoin(block, true);
        }
    }
    --editing_;
}

// ---- keeping the joins

void PageJoins::noteChange(int from, int removed, int added, bool exact)
{
    if (!index_.empty()) {
        index_.change(from, removed, added);
        // Line breaks written into a piece split it: its first part keeps the
        // mark of the join it ended in, which belongs to the last part. The
        // toolkit's own edits write no line break here (Enter, pasting and
        // dropping come through setSelText()), but a change it reports may
        // reach further than its edit: what it covers is read again from the
        // marks.
        const QTextBlock first = edit_.document()->findBlock(from);
        const QTextBlock last = edit_.document()->findBlock(from + added);
        // Only taking text out or putting a line break in makes a line held
        // in pieces shorter.
        maybeShorter_ = maybeShorter_ || removed > 0 || first != last;
        if ((exact || added > removed) && first != last && joinAfter(first)) {
            markJoin(first, false);
            markJoin(last, true);
        }
        if (!exact) {
            for (QTextBlock b = first; b.isValid(); b = b.next()) {
                const int end = b.position() + b.length() - 1;
                if (end >= from + added)
                    break;
                if (end >= from && joinAfter(b))
                    index_.insert(end);
            }
        }
    }
    // With no line in pieces every line is short, and one that gained no
    // characters is short still: a replace run's edits look at no block.
    if (index_.empty() && added <= removed && dueFrom_ < 0)
        return;
    dueFrom_ = dueFrom_ < 0 ? from : std::min(dueFrom_, from);
    dueTo_ = std::max(dueTo_, from + added);
}

void PageJoins::shapeDue()
{
    if (dueFrom_ < 0)
        return;
    const QTextDocument* document = edit_.document();
    const int from = dueFrom_;
    const int to = std::min(dueTo_, document->characterCount() - 1);
    dueFrom_ = dueTo_ = -1;
    if (index_.empty()) {
        // With no line in pieces there is only a line grown long to look for:
        // each look at a block's place walks the document's tree, and a
        // replace run makes thousands of edits.
        const QTextBlock last = document->findBlock(to);
        for (QTextBlock b = document->findBlock(from); b.isValid(); b = b.next()) {
            if (b.length() - 1 > kLongLine) {
                shapeLines(from, to);
                break;
            }
            if (b == last)
                break;
        }
        maybeShorter_ = false;
        return;
    }
    shapeLines(from, to);
    maybeShorter_ = false;
}

void PageJoins::shapeLines(int from, int to)
{
    const QTextDocument* document = edit_.document();
    // The end is held as a text position, which writing pieces again leaves as it is.
    const int last = toText(std::clamp(to, 0, document->characterCount() - 1));
    for (int pos = from;;) {
        const QTextBlock block = document->findBlock(pos);
        const int start = block.position();
        if (!block.isValid() || toText(start) > last)
            return;
        const int next = shapeBlock(block);
        if (next <= start)
            return;
        pos = next;
    }
}

int PageJoins::shapeBlock(const QTextBlock& block)
{
    const int length = block.length() - 1;
    const bool before = joinBefore(block);
    const bool after = joinAfter(block);
    const int next = block.position() + block.length();
    if (!before && !after) {
        if (length > kLongLine)
            return relay(block, block, Cut::WholeLine);
        return next;
    }
    // The line's ends, looked for no further than a long line reaches, when
    // the line may have become short.
    QTextBlock first = block;
    QTextBlock last = block;
    int total = maybeShorter_ ? length : kLongLine + 1;
    while (joinBefore(first) && total <= kLongLine) {
        first = first.previous();
        total += first.length() - 1;
    }
    while (joinAfter(last) && total <= kLongLine) {
        last = last.next();
        total += last.length() - 1;
    }
    if (total <= kLongLine)
        return relay(first, last, Cut::WholeLine);
    if (wraps()) {
        // A piece fills its screen line: the piece before may take this one's
        // start and this one give its end to the next, and so on. That is done
        // for the pieces on screen before they are painted, so that a
        // keystroke lays out one piece; only a piece grown past a long line is
        // cut now.
        reflowWhenIdle();
        if (length > kLongLine)
            return relay(block, block, Cut::Pieces);
        // A piece of the size a page is read in is cut into screen lines when
        // it is first edited, and so is the line's last piece when typing at
        // its end fills its row: what follows it is then a row of its own.
        const int fits = measure_.firstLineEnd(block.text());
        if (length > 2 * fits || (!after && fits < length))
            return relay(block, block, Cut::ScreenLines);
        return next;
    }
    if (length > kMostPiece || length < kLeastPiece)
        return relay(before ? block.previous() : block, after ? block.next() : block, Cut::Pieces);
    return next;
}

std::vector<int> PageJoins::cutPoints(QStringView line, bool screenLines) const
{
    std::vector<int> cuts;
    const int size = int(line.size());
    if (!screenLines || !wraps()) {
        // Where the control wraps, a page is read in pieces of about half a
        // long line, which are cut into screen lines when they are shown.
        const int piece = wraps() ? kLongLine / 2 : kPieceLength;
        for (int start = 0; size - start > 2 * piece;) {
            start = cutNear(line, start + piece, piece / 4);
            cuts.push_back(start);
        }
        return cuts;
    }
    // Where the control wraps, each piece is one line on the screen.
    for (int start = 0;;) {
        const int end = start + measure_.firstLineEnd(line.sliced(start));
        if (end >= size)
            return cuts;
        cuts.push_back(end);
        start = end;
    }
}

int PageJoins::relay(const QTextBlock& first, const QTextBlock& last, Cut how)
{
    const int from = first.position();
    const int to = last.position() + last.length() - 1;
    QString line;
    line.reserve(to - from);
    std::vector<int> was;
    for (QTextBlock b = first;; b = b.next()) {
        line += b.text();
        if (b == last)
            break;
        was.push_back(int(line.size()));
    }
    const std::vector<int> cuts = how == Cut::WholeLine && line.size() <= kLongLine
                                      ? std::vector<int>()
                                      : cutPoints(line, how == Cut::ScreenLines);
    if (cuts == was)
        return to + 1;

    // Written again whole, the caret and the anchor kept where they stand in the text.
    QTextCursor c = control_.cursor();
    const int anchor = toText(c.anchor());
    const int position = toText(c.position());
    QString written;
    written.reserve(line.size() + qsizetype(cuts.size()));
    qsizetype kept = 0;
    for (const int cut : cuts) {
        written += QStringView(line).sliced(kept, cut - kept);
        written += QChar::ParagraphSeparator;
        kept = cut;
    }
    written += QStringView(line).sliced(kept);

    ++editing_;
    QTextDocument* document = edit_.document();
    QTextCursor w(document);
    w.setPosition(from);
    w.setPosition(to, QTextCursor::KeepAnchor);
    if (written.isEmpty())
        w.removeSelectedText();
    else
        w.insertText(written);
    index_.change(from, to - from, int(written.size()));
    // The mark of the last block's own break went to the first of the new
    // blocks; every break between them is a join.
    QTextBlock b = document->findBlock(from);
    const bool endJoined = joinAfter(b);
    for (size_t i = 0; i < cuts.size(); ++i, b = b.next()) {
        markJoin(b, true);
        index_.insert(b.position() + b.length() - 1);
    }
    markJoin(b, endJoined);
    c.setPosition(toDoc(anchor));
    c.setPosition(toDoc(position), QTextCursor::KeepAnchor);
    control_.setCursor(c);
    --editing_;
    return b.position() + b.length();
}

// ---- fitting the pieces on screen to their screen lines

bool PageJoins::reflowStep(QTextBlock& block)
{
    // A piece holds as much of its line as fits on one screen line: one that
    // grew gives its end to the next, one that shrank takes the next one's start.
    const QTextBlock next = joinAfter(block) ? block.next() : QTextBlock();
    const QString own = block.text();
    const QString both = next.isValid() ? own + next.text() : own;
    if (measure_.firstLineEnd(both) == own.size()) {
        block = block.next();
        return false;
    }
    // The last piece written ends where the pair ended: it is looked at next.
    const int end = relay(block, next.isValid() ? next : block, Cut::ScreenLines);
    block = edit_.document()->findBlock(end - 1);
    return true;
}

void PageJoins::reflowInView()
{
    reflowDue_ = false;
    if (index_.empty() || !wraps())
        return;
    const qreal bottom = edit_.viewport()->height();
    for (QTextBlock b = control_.firstShown(); b.isValid();) {
        if (control_.topShown(b) > bottom)
            return;
        if (joinAfter(b) || joinBefore(b))
            reflowStep(b);
        else
            b = b.next();
    }
}

void PageJoins::reflowWhenIdle()
{
    if (reflowDue_ || index_.empty() || !wraps())
        return;
    reflowDue_ = true;
    QMetaObject::invokeMethod(&edit_, [this] { reflowInView(); }, Qt::QueuedConnection);
}

void PageJoins::reflowIfDue()
{
    if (reflowDue_)
        reflowInView();
}

void PageJoins::fontChanged()
{
    // The widths measured belong to the old font, and so do the rows.
    measure_.fontChanged();
    reflowWhenIdle();
}
