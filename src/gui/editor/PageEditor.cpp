#include "gui/editor/PageEditor.h"

#include "core/text/PieceSearch.h"
#include "gui/editor/ColouredText.h"
#include "gui/editor/DocumentPieces.h"
#include "gui/editor/FileDrop.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace {

// The document keeps block breaks as U+2029; the page text uses '\n'.
QString fromDocumentText(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The block state bit that marks the break at the block's end as a join.
// The state moves with the block through the document's own edits: a block
// split in two keeps it on its first part, two blocks joined keep the second's.
constexpr int kJoinedBit = 1 << 30;

void markJoin(QTextBlock block, bool on)
{
    const int state = block.userState() == -1 ? 0 : block.userState();
    const int marked = on ? state | kJoinedBit : state & ~kJoinedBit;
    block.setUserState(marked == 0 ? -1 : marked);
}

// Pieces of a line held in pieces, where the control scrolls sideways: cut
// near kPieceLength, never longer than twice that nor, once cut, shorter than
// a quarter of it.
constexpr int kMostPiece = 2 * PageEditor::kPieceLength;
constexpr int kLeastPiece = PageEditor::kPieceLength / 4;

bool isCutAfter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('>') ||
           c == QLatin1Char(',');
}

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

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

}  // namespace

PageEditor::PageEditor(const QString& name, bool wrap, QWidget* parent)
    : QPlainTextEdit(parent), colours_(*this, [this](const QTextBlock& b) { return joinAfter(b); })
{
    setObjectName(name);
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Undo is the program's own, kept in files; the control keeps no history.
    setUndoRedoEnabled(false);
    viewport()->setMouseTracking(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (quiet_ == 0 && (!closingBatch_ || batchChangedText_))
            raiseChange();
    });
    const auto selChanged = [this] {
        if (quiet_ == 0)
            raiseSelChange();
    };
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, selChanged);
    connect(this, &QPlainTextEdit::selectionChanged, this, selChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { reflowWhenIdle(); });
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) {
                batchChangedText_ = true;
                // Our own edits and a batch's keep their books where they are made.
                if (ownEdit_ || inBatch()) {
                    colours_.changed(from, removed, added);
                    return;
                }
                noteChange(from, removed, added, false);
                colours_.changed(from, removed, added);
                QMetaObject::invokeMethod(
                    this, [this] { shapeDue(); }, Qt::QueuedConnection);
            });
}

void PageEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The widths measured belong to the old font, and so do the rows.
        advances_.clear();
        reflowWhenIdle();
    }
}

// ---- positions

int PageEditor::toText(int docPos) const
{
    return joins_.empty() ? docPos : docPos - joins_.before(docPos);
}

int PageEditor::toDoc(int textPos, bool afterJoin) const
{
    return joins_.empty() ? textPos : textPos + joins_.standingBefore(textPos, afterJoin);
}

QString PageEditor::withoutJoins(const QString& docText, int from) const
{
    QString out;
    out.reserve(docText.size());
    qsizetype kept = 0;
    joins_.forEachIn(from, from + int(docText.size()), [&](int join) {
        const qsizetype at = join - from;
        out += QStringView(docText).sliced(kept, at - kept);
        kept = at + 1;
    });
    out += QStringView(docText).sliced(kept);
    out.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return out;
}

bool PageEditor::joinAfter(const QTextBlock& block) const
{
    return block.isValid() && block.userState() != -1 && (block.userState() & kJoinedBit);
}

bool PageEditor::joinBefore(const QTextBlock& block) const
{
    return joinAfter(block.previous());
}

std::vector<int> PageEditor::joinPlaces() const
{
    std::vector<int> places;
    joins_.forEachIn(0, INT_MAX, [&](int join) { places.push_back(join - int(places.size())); });
    return places;
}

// ---- the text

QString PageEditor::text() const
{
    // One pass, straight from the document's storage, each block break made a
    // line break on the way (toPlainText() would also turn non-breaking
    // spaces into blanks).
    return textBetween(0, length());
}

bool PageEditor::hasLongLine(const QString& text)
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

void PageEditor::insertWithJoins(const QString& text, std::vector<int>* joins)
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
    QTextCursor cursor(document());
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

void PageEditor::setText(const QString& text)
{
    gathered_.clear();
    std::vector<int> joins;
    // The page is told of its new text once the joins are known.
    ++quiet_;
    ownEdit_ = true;
    if (hasLongLine(text)) {
        setPlainText(QString());
        insertWithJoins(text, &joins);
        // As a new text does: the caret at the start, nothing changed.
        setTextCursor(QTextCursor(document()));
        document()->setModified(false);
    } else {
        setPlainText(text);
    }
    ownEdit_ = false;
    joins_.assign(joins);
    if (!joins.empty()) {
        // Block by block: looking each join up would cost a walk down the tree.
        QTextBlock block = document()->findBlock(joins.front());
        for (const int join : joins) {
            while (block.position() + block.length() - 1 < join)
                block = block.next();
            markJoin(block, true);
        }
    }
    --quiet_;
    raiseChange();
    raiseSelChange();
}

int PageEditor::length() const
{
    return document()->characterCount() - 1 - joins_.size();
}

qint64 PageEditor::pageSize() const
{
    // Every block but the last ends in a line break or a join; the document
    // keeps both counts.
    return qint64(length()) + document()->blockCount() - 1 - joins_.size();
}

void PageEditor::forEachRun(const std::function<void(QStringView)>& run) const
{
    if (joins_.empty()) {
        forEachDocumentPiece(*document(), run);
        return;
    }
    std::vector<int> joins;
    joins.reserve(size_t(joins_.size()) + 1);
    joins_.forEachIn(0, INT_MAX, [&joins](int join) { joins.push_back(join); });
    joins.push_back(INT_MAX);
    size_t next = 0;
    qsizetype offset = 0;  // where the piece starts in the document
    forEachDocumentPiece(*document(), [&](QStringView v) {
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

void PageEditor::forEachPiece(const std::function<void(QStringView)>& piece) const
{
    if (joins_.empty()) {
        forEachDocumentPiece(*document(), piece);
        return;
    }
    // Runs between joins that are short go out gathered, in chunks kept until
    // the text next changes, as the pieces must be; long ones go as they are.
    constexpr qsizetype kLongRun = 256;
    constexpr qsizetype kGather = 16 * 1024;
    gathered_.clear();
    QString* open = nullptr;  // the chunk being gathered
    const auto flush = [&] {
        if (open && !open->isEmpty())
            piece(*open);
        open = nullptr;
    };
    forEachRun([&](QStringView run) {
        if (run.size() >= kLongRun) {
            flush();
            piece(run);
            return;
        }
        if (open && open->size() + run.size() > kGather)
            flush();
        if (!open) {
            open = &gathered_.emplace_back();
            open->reserve(kGather);
        }
        *open += run;
    });
    flush();
}

// ---- caret and selection

QTextCursor PageEditor::cursor() const
{
    return inBatch() ? batchCursor_ : textCursor();
}

void PageEditor::setCursor(const QTextCursor& cursor)
{
    if (inBatch())
        batchCursor_ = cursor;
    else
        setTextCursor(cursor);
}

void PageEditor::editCursor(const std::function<void(QTextCursor&)>& edit)
{
    // In a batch the batch's own cursor moves: a copy would be a cursor more
    // for the document to keep up to date, made and dropped at every edit.
    if (inBatch()) {
        edit(batchCursor_);
        return;
    }
    QTextCursor c = textCursor();
    edit(c);
    setTextCursor(c);
}

void PageEditor::batchBegun()
{
    batchChangedText_ = false;
    batchCursor_ = textCursor();
    // One edit block: the document lays itself out once, at the end.
    batchCursor_.beginEditBlock();
}

void PageEditor::batchEnded()
{
    closingBatch_ = true;
    batchCursor_.endEditBlock();
    closingBatch_ = false;
    setTextCursor(batchCursor_);
    batchCursor_ = QTextCursor();
}

int PageEditor::selStart() const
{
    return toText(cursor().selectionStart());
}

void PageEditor::setSelStart(int start)
{
    QTextCursor c = cursor();
    c.setPosition(toDoc(std::clamp(start, 0, length())));
    setCursor(c);
}

int PageEditor::selLength() const
{
    const QTextCursor c = cursor();
    return toText(c.selectionEnd()) - toText(c.selectionStart());
}

void PageEditor::setSelLength(int length)
{
    select(selStart(), length);
}

void PageEditor::select(int start, int length)
{
    const int size = this->length();
    start = std::clamp(start, 0, size);
    const int end = std::clamp(start + length, start, size);
    editCursor([&](QTextCursor& c) {
        const int from = toDoc(start);
        c.setPosition(from);
        // A selection that ends at a join ends before it.
        c.setPosition(end == start ? from : toDoc(end, false), QTextCursor::KeepAnchor);
    });
}

QString PageEditor::selText() const
{
    const QTextCursor c = cursor();
    // A large selection is read in one pass from the document's storage, as
    // the whole text is; the cursor's own copy takes three.
    constexpr int kLargeSelection = 64 * 1024;
    if (c.selectionEnd() - c.selectionStart() >= kLargeSelection)
        return textBetween(toText(c.selectionStart()), toText(c.selectionEnd()));
    if (joins_.empty())
        return fromDocumentText(c.selectedText());
    return withoutJoins(c.selectedText(), c.selectionStart());
}

QString PageEditor::textBetween(int from, int to) const
{
    QString out(to - from, Qt::Uninitialized);
    QChar* write = out.data();
    qsizetype at = 0;  // where the run starts in the text
    forEachRun([&](QStringView run) {
        const qsizetype first = std::max<qsizetype>(from - at, 0);
        const qsizetype last = std::min<qsizetype>(to - at, run.size());
        at += run.size();
        if (first >= last)
            return;
        write = std::replace_copy(run.begin() + first, run.begin() + last, write,
                                  QChar(QChar::ParagraphSeparator), QChar(QLatin1Char('\n')));
    });
    return out;
}

void PageEditor::setSelText(const QString& text)
{
    int from = 0;
    int removed = 0;
    const int before = document()->characterCount();
    editCursor([&](QTextCursor& c) {
        from = c.selectionStart();
        removed = c.selectionEnd() - from;
        ownEdit_ = true;
        // Removing needs none of the format work an insertion does.
        if (text.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(text);
        ownEdit_ = false;
    });
    noteChange(from, removed, document()->characterCount() - before + removed, true);
    shapeDue();
    // Within an edit block the document reports its change only at the end.
    if (inBatch())
        raiseChange();
}

// ---- keeping the joins

void PageEditor::noteChange(int from, int removed, int added, bool exact)
{
    gathered_.clear();
    if (!joins_.empty()) {
        joins_.change(from, removed, added);
        // Line breaks written into a piece split it: its first part keeps the
        // mark of the join it ended in, which belongs to the last part. The
        // toolkit's own edits write no line break here (Enter, pasting and
        // dropping come through setSelText()), but a change it reports may
        // reach further than its edit: what it covers is read again from the
        // marks.
        const QTextBlock first = document()->findBlock(from);
        const QTextBlock last = document()->findBlock(from + added);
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
                    joins_.insert(end);
            }
        }
    }
    // With no line in pieces every line is short, and one that gained no
    // characters is short still: a replace run's edits look at no block.
    if (joins_.empty() && added <= removed && dueFrom_ < 0)
        return;
    dueFrom_ = dueFrom_ < 0 ? from : std::min(dueFrom_, from);
    dueTo_ = std::max(dueTo_, from + added);
}

void PageEditor::shapeDue()
{
    if (dueFrom_ < 0)
        return;
    const int from = dueFrom_;
    const int to = std::min(dueTo_, document()->characterCount() - 1);
    dueFrom_ = dueTo_ = -1;
    if (joins_.empty()) {
        // With no line in pieces there is only a line grown long to look for:
        // each look at a block's place walks the document's tree, and a
        // replace run makes thousands of edits.
        const QTextBlock last = document()->findBlock(to);
        for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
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

void PageEditor::shapeLines(int from, int to)
{
    // The end is held as a text position, which writing pieces again leaves as it is.
    const int last = toText(std::clamp(to, 0, document()->characterCount() - 1));
    for (int pos = from;;) {
        const QTextBlock block = document()->findBlock(pos);
        const int start = block.position();
        if (!block.isValid() || toText(start) > last)
            return;
        const int next = shapeBlock(block);
        if (next <= start)
            return;
        pos = next;
    }
}

int PageEditor::shapeBlock(const QTextBlock& block)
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
    if (lineWrapMode() != QPlainTextEdit::NoWrap) {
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
        const int fits = firstLineEnd(block.text());
        if (length > 2 * fits || (!after && fits < length))
            return relay(block, block, Cut::ScreenLines);
        return next;
    }
    if (length > kMostPiece || length < kLeastPiece)
        return relay(before ? block.previous() : block, after ? block.next() : block, Cut::Pieces);
    return next;
}

std::vector<int> PageEditor::cutPoints(QStringView line, bool screenLines) const
{
    std::vector<int> cuts;
    const int size = int(line.size());
    if (!screenLines || lineWrapMode() == QPlainTextEdit::NoWrap) {
        // Where the control wraps, a page is read in pieces of about half a
        // long line, which are cut into screen lines when they are shown.
        const int piece = lineWrapMode() == QPlainTextEdit::NoWrap ? kPieceLength : kLongLine / 2;
        for (int start = 0; size - start > 2 * piece;) {
            start = cutNear(line, start + piece, piece / 4);
            cuts.push_back(start);
        }
        return cuts;
    }
    // Where the control wraps, each piece is one line on the screen.
    for (int start = 0;;) {
        const int end = start + firstLineEnd(line.sliced(start));
        if (end >= size)
            return cuts;
        cuts.push_back(end);
        start = end;
    }
}

qreal PageEditor::advance(QChar c) const
{
    if (advances_.empty()) {
        advances_.assign(0x10000, -1.0f);
        const QFontMetricsF metrics(font());
        spaceAdvance_ = metrics.horizontalAdvance(QLatin1Char(' '));
        tabAdvance_ = std::max<qreal>(tabStopDistance(), spaceAdvance_);
        widest_ = metrics.maxWidth();
        margin_ = metrics.horizontalAdvance(QLatin1Char('M'));
    }
    float& known = advances_[c.unicode()];
    if (known < 0) {
        if (c == QLatin1Char('\t'))
            known = float(tabAdvance_);
        else if (c.isSurrogate())
            known = float(widest_) / 2;  // each half: a pair is as wide as the widest
        else
            known = float(QFontMetricsF(font()).horizontalAdvance(c));
    }
    return known;
}

qreal PageEditor::lineWidth() const
{
    advance(QLatin1Char(' '));
    // The room the control leaves for text, less a character, so that a
    // piece never wraps inside itself; a control not laid out yet gets the
    // room of a modest window.
    const qreal room = viewport()->width() - 2 * document()->documentMargin() - cursorWidth() -
                       margin_;
    return std::max(room, 40 * margin_);
}

int PageEditor::firstLineEnd(QStringView text) const
{
    // As the control wraps: after the last blank that fits (a '>' or a ','
    // will do as well), else after the last character that fits.
    const qreal room = lineWidth();
    const float* known = advances_.data();
    qreal used = 0;
    int lastCut = -1;
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = text[i];
        const float width = known[c.unicode()];
        used += width >= 0 ? width : advance(c);
        if (used > room && i > 0) {
            // Blanks may stand past the edge.
            if (c == QLatin1Char(' '))
                return i + 1;
            if (lastCut > 0)
                return lastCut;
            return text[i - 1].isHighSurrogate() && i > 1 ? i - 1 : i;
        }
        if (isCutAfter(c))
            lastCut = i + 1;
    }
    return size;
}

bool PageEditor::reflowStep(QTextBlock& block)
{
    // A piece holds as much of its line as fits on one screen line: one that
    // grew gives its end to the next, one that shrank takes the next one's start.
    const QTextBlock next = joinAfter(block) ? block.next() : QTextBlock();
    const QString own = block.text();
    const QString both = next.isValid() ? own + next.text() : own;
    if (firstLineEnd(both) == own.size()) {
        block = block.next();
        return false;
    }
    // The last piece written ends where the pair ended: it is looked at next.
    const int end = relay(block, next.isValid() ? next : block, Cut::ScreenLines);
    block = document()->findBlock(end - 1);
    return true;
}

void PageEditor::reflowInView()
{
    reflowDue_ = false;
    if (joins_.empty() || lineWrapMode() == QPlainTextEdit::NoWrap)
        return;
    const qreal bottom = viewport()->height();
    for (QTextBlock b = firstVisibleBlock(); b.isValid();) {
        if (blockBoundingGeometry(b).translated(contentOffset()).top() > bottom)
            return;
        if (joinAfter(b) || joinBefore(b))
            reflowStep(b);
        else
            b = b.next();
    }
}

void PageEditor::reflowWhenIdle()
{
    if (reflowDue_ || joins_.empty() || lineWrapMode() == QPlainTextEdit::NoWrap)
        return;
    reflowDue_ = true;
    QMetaObject::invokeMethod(this, [this] { reflowInView(); }, Qt::QueuedConnection);
}

void PageEditor::paintEvent(QPaintEvent* event)
{
    if (reflowDue_)
        reflowInView();
    if (!colours_.on()) {
        QPlainTextEdit::paintEvent(event);
        return;
    }
    // The control's own painting, but each block is drawn with its colours
    // given at draw time, so that its layout keeps none.
    QPainter painter(viewport());
    QPointF offset = contentOffset();
    QRect area = event->rect();
    const QRect view = viewport()->rect();
    const qreal widest = document()->documentLayout()->documentSize().width();
    painter.setBrushOrigin(offset);
    // The right margin stays clear of selections that reach it.
    const int right = int(offset.x() + std::max(qreal(view.width()), widest) -
                          document()->documentMargin() + cursorWidth());
    area.setRight(std::min(area.right(), right));
    painter.setClipRect(area);
    const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
    painter.setPen(context.palette.text().color());
    const bool caretShown = !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QTextBlock block = firstVisibleBlock();
    for (; block.isValid(); block = block.next()) {
        const QRectF r = blockBoundingRect(block).translated(offset);
        if (!block.isVisible()) {
            offset.ry() += r.height();
            continue;
        }
        if (r.bottom() >= area.top() && r.top() <= area.bottom()) {
            QTextLayout* layout = block.layout();
            const int blpos = block.position();
            const int bllen = block.length();
            QList<QTextLayout::FormatRange> selections;
            for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
                const int selStart = range.cursor.selectionStart() - blpos;
                const int selEnd = range.cursor.selectionEnd() - blpos;
                if (selStart < bllen && selEnd > 0 && selEnd > selStart)
                    selections.push_back({selStart, selEnd - selStart, range.format});
            }
            const bool caretHere = caretShown && context.cursorPosition >= blpos &&
                                   context.cursorPosition < blpos + bllen;
            bool caretAsBlock = caretHere && overwriteMode() &&
                                context.cursorPosition != blpos + bllen - 1;
            if (caretAsBlock) {
                QTextCharFormat caret;
                caret.setForeground(palette().base());
                caret.setBackground(palette().text());
                selections.push_back({context.cursorPosition - blpos, 1, caret});
            }
            if (layout->preeditAreaText().isEmpty())
                drawColoured(painter, *layout, offset, colours_.coloursOf(block), selections, area);
            else
                layout->draw(&painter, offset, selections, area);
            const bool preedit = !isReadOnly() && context.cursorPosition < -1 &&
                                 !layout->preeditAreaText().isEmpty();
            if ((caretHere && !caretAsBlock) || preedit) {
                int at = context.cursorPosition;
                at = at < -1 ? layout->preeditAreaPosition() - (at + 2) : at - blpos;
                layout->drawCursor(&painter, offset, at, cursorWidth());
            }
        }
        offset.ry() += r.height();
        if (offset.y() > view.height())
            break;
    }
    if (backgroundVisible() && !block.isValid() && offset.y() <= area.bottom() &&
        (centerOnScroll() || verticalScrollBar()->maximum() == verticalScrollBar()->minimum()))
        painter.fillRect(QRect(QPoint(area.left(), int(offset.y())), area.bottomRight()),
                         palette().window());
}

void PageEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        reflowWhenIdle();
}

int PageEditor::relay(const QTextBlock& first, const QTextBlock& last, Cut how)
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
    QTextCursor c = cursor();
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

    ++quiet_;
    ownEdit_ = true;
    QTextCursor w(document());
    w.setPosition(from);
    w.setPosition(to, QTextCursor::KeepAnchor);
    if (written.isEmpty())
        w.removeSelectedText();
    else
        w.insertText(written);
    ownEdit_ = false;
    joins_.change(from, to - from, int(written.size()));
    // The mark of the last block's own break went to the first of the new
    // blocks; every break between them is a join.
    QTextBlock b = document()->findBlock(from);
    const bool endJoined = joinAfter(b);
    for (size_t i = 0; i < cuts.size(); ++i, b = b.next()) {
        markJoin(b, true);
        joins_.insert(b.position() + b.length() - 1);
    }
    markJoin(b, endJoined);
    c.setPosition(toDoc(anchor));
    c.setPosition(toDoc(position), QTextCursor::KeepAnchor);
    setCursor(c);
    --quiet_;
    return b.position() + b.length();
}

// ---- keys and the mouse at a join

void PageEditor::keyPressEvent(QKeyEvent* event)
{
    if (joins_.empty() || !keyAtJoin(event))
        QPlainTextEdit::keyPressEvent(event);
    shapeDue();
}

bool PageEditor::keyAtJoin(QKeyEvent* event)
{
    // Matching a key to the platform's bindings costs: only the keys that
    // delete, move by a character, a word or to a line's end, or break a line.
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    default:
        return false;
    }
    QTextCursor c = textCursor();
    const auto quietly = [this](const QTextCursor& to) {
        ++quiet_;
        setTextCursor(to);
        --quiet_;
    };
    // Deleting across a join deletes the character beyond it.
    const bool back = event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
    const bool forward = event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord);
    // Past every join at once: a piece may be empty until it is put in shape.
    const auto atJoin = [this](const QTextCursor& at, bool backward) {
        return backward ? at.atBlockStart() && joinBefore(at.block())
                        : at.atBlockEnd() && joinAfter(at.block());
    };
    if ((back || forward) && !c.hasSelection() && atJoin(c, back)) {
        while (atJoin(c, back))
            c.movePosition(back ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter);
        quietly(c);
        QPlainTextEdit::keyPressEvent(event);
        return true;
    }

    // A line break typed into a piece is kept as exactly as one pasted.
    if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        setSelText(QStringLiteral("\n"));
        ensureCursorVisible();
        return true;
    }
    if (lineWrapMode() == QPlainTextEdit::NoWrap && lineStartOrEnd(event))
        return true;

    const bool charMove = event->matches(QKeySequence::MoveToNextChar) ||
                          event->matches(QKeySequence::MoveToPreviousChar) ||
                          event->matches(QKeySequence::SelectNextChar) ||
                          event->matches(QKeySequence::SelectPreviousChar);
    const bool wordMove = event->matches(QKeySequence::MoveToNextWord) ||
                          event->matches(QKeySequence::MoveToPreviousWord) ||
                          event->matches(QKeySequence::SelectNextWord) ||
                          event->matches(QKeySequence::SelectPreviousWord);
    if (!charMove && !wordMove)
        return false;
    // A move that only crossed a join, or that stopped at one inside a word,
    // goes on.
    const QTextDocument* doc = document();
    for (int tries = 0; tries < 64; ++tries) {
        const int was = textCursor().position();
        const int wasText = toText(was);
        QPlainTextEdit::keyPressEvent(event);
        const QTextCursor now = textCursor();
        const int at = now.position();
        if (at == was)
            break;
        if (toText(at) != wasText && charMove)
            break;
        if (toText(at) == wasText)
            continue;
        const QTextBlock b = now.block();
        const bool atJoin = (now.atBlockEnd() && joinAfter(b)) || (now.atBlockStart() && joinBefore(b));
        const int join = now.atBlockStart() ? at - 1 : at;
        if (!atJoin || !isWordChar(doc->characterAt(join - 1)) ||
            !isWordChar(doc->characterAt(join + 1)))
            break;
    }
    return true;
}

bool PageEditor::lineStartOrEnd(QKeyEvent* event)
{
    const bool start = event->matches(QKeySequence::MoveToStartOfLine) ||
                       event->matches(QKeySequence::SelectStartOfLine);
    const bool end = event->matches(QKeySequence::MoveToEndOfLine) ||
                     event->matches(QKeySequence::SelectEndOfLine);
    if (!start && !end)
        return false;
    QTextCursor c = textCursor();
    QTextBlock b = c.block();
    if (!joinBefore(b) && !joinAfter(b))
        return false;
    const bool keep = event->matches(QKeySequence::SelectStartOfLine) ||
                      event->matches(QKeySequence::SelectEndOfLine);
    int target;
    if (start) {
        while (joinBefore(b))
            b = b.previous();
        target = b.position();
    } else {
        while (joinAfter(b))
            b = b.next();
        target = b.position() + b.length() - 1;
    }
    c.setPosition(target, keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

void PageEditor::stretchWordOverJoins(QTextCursor& c) const
{
    const QTextDocument* doc = document();
    const auto word = [doc](int pos) { return isWordChar(doc->characterAt(pos)); };
    int start = c.selectionStart();
    int end = c.selectionEnd();
    for (QTextBlock b = doc->findBlock(end);
         end == b.position() + b.length() - 1 && joinAfter(b) && word(end - 1) && word(end + 1);
         b = b.next()) {
        const QTextBlock next = b.next();
        end = next.position();
        while (end < next.position() + next.length() - 1 && word(end))
            ++end;
    }
    for (QTextBlock b = doc->findBlock(start);
         start == b.position() && joinBefore(b) && word(start) && word(start - 2);
         b = b.previous()) {
        const QTextBlock prev = b.previous();
        start = prev.position() + prev.length() - 1;
        while (start > prev.position() && word(start - 1))
            --start;
    }
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
}

void PageEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    QTextCursor c = textCursor();
    if (joins_.empty() || !c.hasSelection())
        return;
    stretchWordOverJoins(c);
    setTextCursor(c);
}

void PageEditor::inputMethodEvent(QInputMethodEvent* event)
{
    QPlainTextEdit::inputMethodEvent(event);
    shapeDue();
}

QMimeData* PageEditor::createMimeDataFromSelection() const
{
    // The page's own characters: no joins, and non-breaking spaces kept.
    auto* data = new QMimeData;
    data->setText(selText());
    return data;
}

void PageEditor::insertFromMimeData(const QMimeData* source)
{
    // As plain text, through the one edit whose joins are kept exactly.
    if (source->hasText()) {
        setSelText(source->text());
        ensureCursorVisible();
    }
}

bool PageEditor::draggingFiles(const QDropEvent* event) const
{
    return onFilesDropped && !draggedFiles(event->mimeData()).isEmpty();
}

void PageEditor::dragEnterEvent(QDragEnterEvent* event)
{
    // Files are taken whole, never as the text of their names: no drop caret.
    if (draggingFiles(event)) {
        takeFileDrop(event);
        return;
    }
    QPlainTextEdit::dragEnterEvent(event);
}

void PageEditor::dragMoveEvent(QDragMoveEvent* event)
{
    if (draggingFiles(event)) {
        takeFileDrop(event);
        return;
    }
    QPlainTextEdit::dragMoveEvent(event);
}

void PageEditor::dropEvent(QDropEvent* event)
{
    if (draggingFiles(event)) {
        if (const QStringList files = takeFileDrop(event); !files.isEmpty())
            onFilesDropped(files);
        return;
    }
    // Text moved within the page is taken out and put in as two edits, so
    // that each keeps its joins in order.
    if (event->source() != this || event->dropAction() != Qt::MoveAction) {
        QPlainTextEdit::dropEvent(event);
        shapeDue();
        return;
    }
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    const int target = toText(cursorForPosition(event->position().toPoint()).position());
    const int start = selStart();
    const int size = selLength();
    event->acceptProposedAction();
    if (target >= start && target <= start + size)
        return;
    const QString moved = selText();
    setSelText(QString());
    const int at = target > start ? target - size : target;
    select(at, 0);
    setSelText(moved);
    select(at, int(moved.size()));
}

// ---- search

int PageEditor::find(const QString& what, int start, int end, int options)
{
    // One look through the page's text as it lies in the document, joins
    // and line breaks included, without copying it whole.
    const int at = findInPieces([this](const std::function<void(QStringView)>& run) { forEachRun(run); },
                                what, start, end, options);
    if (at >= 0)
        select(at, int(what.size()));
    return at;
}

bool PageEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int combined =
            key->key() | int(key->modifiers() & ~Qt::KeypadModifier);
        if (commandKeys_.contains(combined)) {
            // Leave it to the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void PageEditor::mouseMoveEvent(QMouseEvent* event)
{
    raiseMouseMove();
    QPlainTextEdit::mouseMoveEvent(event);
}
