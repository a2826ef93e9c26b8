#include "gui/editor/PageEditor.h"

#include "core/text/PieceSearch.h"
#include "gui/editor/ColouredPaint.h"
#include "gui/editor/DocumentPieces.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// The document keeps block breaks as U+2029; the page text uses '\n'.
QString fromDocumentText(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

}  // namespace

PageEditor::PageEditor(const QString& name, bool wrap, QWidget* parent)
    : QPlainTextEdit(parent),
      joins_(*this, {[this] { return cursor(); }, [this](const QTextCursor& c) { setCursor(c); },
                     [this] { return firstVisibleBlock(); },
                     [this](const QTextBlock& b) {
                         return blockBoundingGeometry(b).translated(contentOffset()).top();
                     }}),
      keys_(*this, *this, joins_,
            {[this](QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); },
             [this](const QTextCursor& c) {
                 quiet_ = true;
                 setTextCursor(c);
                 quiet_ = false;
             }}),
      drops_(*this, *this, joins_, onFilesDropped,
             [this] {
                 QDragLeaveEvent leave;
                 QPlainTextEdit::dragLeaveEvent(&leave);
             }),
      colours_(*this, [](const QTextBlock& b) { return PageJoins::joinAfter(b); }),
      changes_(*this, *this, joins_, [this](const PageChange& change) { raisePageChange(change); }),
      matching_(*this, {[this](const QTextBlock& b) { return colours_.startShown(b); },
                        [this](const QTextBlock& b, HtmlState start, std::vector<HtmlSpan>* spans) {
                            colours_.spansFrom(b, start, spans);
                        },
                        [this](int position) { return joins_.toText(position); }}),
      typingHelps_(*this, {[this](const QTextBlock& b) { return colours_.stateBefore(b); },
                           [](const QTextBlock& b) { return PageColours::knownStateBefore(b); },
                           [](const QTextBlock& b) { return PageJoins::joinAfter(b); },
                           [this](int docPos) { return joins_.toText(docPos); },
                           [this](int from, int to, const QString& text) {
                               const Selection before = selection();
                               select(from, to - from);
                               writeSelection(text, before);
                           },
                           [this] { return nameOptions ? nameOptions() : NameOptions(); }})
{
    setObjectName(name);
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Undo is the program's own, kept in files; the control keeps no history.
    setUndoRedoEnabled(false);
    viewport()->setMouseTracking(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!quiet_ && !joins_.editing() && (!closingBatch_ || batchChangedText_))
            raiseChange();
    });
    const auto selChanged = [this] {
        if (!quiet_ && !joins_.editing())
            raiseSelChange();
    };
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, selChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { typingHelps_.caretMoved(); });
    connect(this, &QPlainTextEdit::selectionChanged, this, selChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { caretMoved(); });
    matchingPause_.setSingleShot(true);
    matchingPause_.setInterval(kMatchingPauseMs);
    connect(&matchingPause_, &QTimer::timeout, this, [this] { findMatchingTags(); });

    numbers_ = new LineNumbers(
        this, {[this] { return firstVisibleBlock(); },
               [this](const QTextBlock& b) { return blockBoundingGeometry(b).translated(contentOffset()); },
               [this](const QTextBlock& b) {
                   // Joins before the block take nothing from the count of lines.
                   return PageJoins::joinBefore(b) ? 0
                                                   : b.blockNumber() + 1 - (b.position() - joins_.toText(b.position()));
               },
               [this] {
                   const QTextBlock b = cursor().block();
                   return b.blockNumber() + 1 - (b.position() - joins_.toText(b.position()));
               },
               [this] { return document()->blockCount() - joins_.size(); }});
    numbers_->hide();
    connect(this, &QPlainTextEdit::updateRequest, numbers_, [this](const QRect& rect, int dy) {
        if (!numbers_->isVisible())
            return;
        // A line only typed in keeps its number, and the gutter is left
        // alone. Scrolled, the page drawn anew, or lines moved below one:
        // the numbers are drawn again where they are not as they were.
        if (dy == 0 && rect.bottom() < viewport()->height() - 1)
            return;
        refreshGutter(false);
    });
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] {
        if (helps_.lineNumbers)
            placeLineNumbers();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        joins_.reflowWhenIdle();
        typingHelps_.scrolled();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { typingHelps_.scrolled(); });
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) {
                batchChangedText_ = true;
                // The frame on screen may no longer stand where its tags are.
                eraseMatchingFrame();
                matchingPause_.start();
                if (!ownEdit_ && !loading_ && !joins_.editing() && !inBatch() && !closingBatch_)
                    changes_.documentChanged(from, removed, added);
                // Our own edits and a batch's keep their books where they are made.
                if (ownEdit_ || joins_.editing() || inBatch()) {
                    colours_.changed(from, removed, added);
                    return;
                }
                noteChange(from, removed, added, false);
                colours_.changed(from, removed, added);
                QMetaObject::invokeMethod(
                    this, [this] { joins_.shapeDue(); }, Qt::QueuedConnection);
            });
}

void PageEditor::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        joins_.fontChanged();
    if (event->type() == QEvent::PaletteChange)
        colours_.paletteChanged();
}

// ---- the text

QString PageEditor::text() const
{
    // One pass, straight from the document's storage, each block break made a
    // line break on the way (toPlainText() would also turn non-breaking
    // spaces into blanks).
    return textBetween(0, length());
}

void PageEditor::setText(const QString& text)
{
    gathered_.clear();
    loading_ = true;
    joins_.setText(text);
    loading_ = false;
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
    joins_.forEachRun([&](QStringView run) {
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

QString PageEditor::textBetween(int from, int to) const
{
    QString out(to - from, Qt::Uninitialized);
    QChar* write = out.data();
    qsizetype at = 0;  // where the run starts in the text
    joins_.forEachRun([&](QStringView run) {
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
    return joins_.toText(cursor().selectionStart());
}

void PageEditor::setSelStart(int start)
{
    QTextCursor c = cursor();
    c.setPosition(joins_.toDoc(std::clamp(start, 0, length())));
    setCursor(c);
}

int PageEditor::selLength() const
{
    const QTextCursor c = cursor();
    return joins_.toText(c.selectionEnd()) - joins_.toText(c.selectionStart());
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
        const int from = joins_.toDoc(start);
        c.setPosition(from);
        // A selection that ends at a join ends before it.
        c.setPosition(end == start ? from : joins_.toDoc(end, false), QTextCursor::KeepAnchor);
    });
}

QString PageEditor::selText() const
{
    const QTextCursor c = cursor();
    // A large selection is read in one pass from the document's storage, as
    // the whole text is; the cursor's own copy takes three.
    constexpr int kLargeSelection = 64 * 1024;
    if (c.selectionEnd() - c.selectionStart() >= kLargeSelection)
        return textBetween(joins_.toText(c.selectionStart()), joins_.toText(c.selectionEnd()));
    if (joins_.empty())
        return fromDocumentText(c.selectedText());
    return joins_.withoutJoins(c.selectedText(), c.selectionStart());
}

void PageEditor::setSelText(const QString& text)
{
    writeSelection(text, selection());
}

void PageEditor::writeSelection(const QString& text, const Selection& before)
{
    // What the history keeps: the selection's text, unless the control's
    // own edit under way (a drop, a key at a join) is read whole.
    PageChange change;
    const bool record = recordsChanges() && !changes_.watching();
    if (record)
        change = {selStart(), selText(), text, before, {selStart() + int(text.size()), 0}};
    int from = 0;
    int removed = 0;
    const int sizeBefore = document()->characterCount();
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
    noteChange(from, removed, document()->characterCount() - sizeBefore + removed, true);
    joins_.shapeDue();
    if (record)
        raisePageChange(change);
    // Within an edit block the document reports its change only at the end.
    if (inBatch())
        raiseChange();
}

void PageEditor::noteChange(int from, int removed, int added, bool exact)
{
    gathered_.clear();
    joins_.noteChange(from, removed, added, exact);
}

// ---- search

int PageEditor::find(const QString& what, int start, int end, SearchOptions options)
{
    // One look through the page's text as it lies in the document, joins
    // and line breaks included, without copying it whole.
    const int at = findInPieces([this](const std::function<void(QStringView)>& run) { joins_.forEachRun(run); },
                                what, start, end, options);
    if (at >= 0)
        select(at, int(what.size()));
    return at;
}

// ---- events, each to the job it belongs to

bool PageEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int combined =
            key->key() | int(key->modifiers() & ~Qt::KeypadModifier);
        if (typingHelps_.listTakes(key)) {
            // The list's while it is shown, whatever command has the key.
            event->accept();
            return true;
        }
        if (commandKeys_.contains(combined)) {
            // Leave it to the window's shortcut.
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

namespace {

// Whether a key may change the text: it types something, or deletes, cuts or
// pastes. Moving the caret over a large selection reads nothing.
bool mayEdit(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return true;
    default:
        return !event->text().isEmpty();
    }
}

// A key that only puts its printable text at the caret (most keys typed).
bool typesPlainly(const QKeyEvent* event)
{
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// Cut and paste by key are edits of their own, not typing.
ChangeKind keyKind(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_X:
    case Qt::Key_V:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)
                   ? ChangeKind::Edit
                   : ChangeKind::Typing;
    default:
        return ChangeKind::Typing;
    }
}

}  // namespace

void PageEditor::keyPressEvent(QKeyEvent* event)
{
    if (!typingHelps_.on()) {
        pressKey(event);
        return;
    }
    if (typingHelps_.listKey(event))
        return;
    const bool plain = typesPlainly(event) && !cursor().hasSelection();
    typingHelps_.keyBegun();
    pressKey(event);
    typingHelps_.keyDone(plain ? event->text() : QString());
}

void PageEditor::focusOutEvent(QFocusEvent* event)
{
    typingHelps_.hideList();
    QPlainTextEdit::focusOutEvent(event);
}

void PageEditor::pressKey(QKeyEvent* event)
{
    const auto press = [&] {
        if (joins_.empty() || !keys_.keyPressed(event))
            QPlainTextEdit::keyPressEvent(event);
        joins_.shapeDue();
    };
    if (!recordsChanges() || !mayEdit(event))
        press();
    else if (typesPlainly(event) && !cursor().hasSelection())
        changes_.typedAtCaret(event->text(), press);
    else
        changes_.aroundSelection(keyKind(event), press);
}

void PageEditor::inputMethodEvent(QInputMethodEvent* event)
{
    const auto input = [&] {
        QPlainTextEdit::inputMethodEvent(event);
        joins_.shapeDue();
    };
    if (recordsChanges() && (!event->commitString().isEmpty() || event->replacementLength() != 0))
        changes_.aroundSelection(ChangeKind::Typing, input);
    else
        input();
}

void PageEditor::cutSelection()
{
    const int from = selStart();
    changes_.within(ChangeKind::Edit, from, from + selLength(), [this] { cut(); });
}

void PageEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // Its Cut, Paste and Delete edit the page like keys.
    changes_.aroundSelection(ChangeKind::Edit, [&] { QPlainTextEdit::contextMenuEvent(event); });
}

void PageEditor::setFindings(const QList<Finding>& findings)
{
    if (marks_.empty() && findings.isEmpty())
        return;
    marks_.set(findings);
    viewport()->update();
}

void PageEditor::setWritingHelps(const WritingHelps& helps)
{
    if (helps == helps_)
        return;
    helps_ = helps;
    placeLineNumbers();
    typingHelps_.setHelps(helps);
    viewport()->update();
}

void PageEditor::placeLineNumbers()
{
    const int width = helps_.lineNumbers ? numbers_->widthNeeded() : 0;
    if (viewportMargins().left() != width) {
        setViewportMargins(width, 0, 0, 0);
        // Where the control wraps, the pieces on screen follow the room left.
        joins_.reflowWhenIdle();
    }
    const QRect inside = contentsRect();
    numbers_->setGeometry(inside.left(), inside.top(), width, viewport()->height());
    numbers_->setVisible(helps_.lineNumbers);
    if (helps_.lineNumbers)
        refreshGutter(true);
}

void PageEditor::refreshGutter(bool always)
{
    std::vector<LineNumbers::Shown> shown = numbers_->shown();
    if (always || shown != gutterShown_)
        numbers_->update();
    gutterShown_ = std::move(shown);
}

std::vector<LineNumbers::Shown> PageEditor::shownLineNumbers() const
{
    return numbers_->isVisibleTo(this) ? numbers_->shown() : std::vector<LineNumbers::Shown>();
}

void PageEditor::caretMoved()
{
    if (joins_.editing() || inBatch())
        return;
    // A frame on screen goes at once; the next one comes when the caret rests.
    eraseMatchingFrame();
    matchingPause_.start();
    // The caret's line number stands out: drawn again when it goes to another line.
    if (numbers_->isVisible()) {
        const int block = cursor().blockNumber();
        if (std::exchange(caretBlock_, block) != block)
            refreshGutter(true);
    }
}

void PageEditor::eraseMatchingFrame()
{
    // Painting draws a frame only for the caret and text it was found for,
    // so one whole repaint takes it away.
    if (std::exchange(matchingDrawn_, false))
        viewport()->update();
}

void PageEditor::findMatchingTags()
{
    if (joins_.editing() || inBatch()) {
        matchingPause_.start();
        return;
    }
    const std::optional<MatchingTags::Pair> before = matching_.last();
    if (matching_.at(cursor().position()) != before || before)
        viewport()->update();
}

std::optional<MatchingTags::Pair> PageEditor::matchingTags()
{
    return matching_.at(cursor().position());
}

bool PageEditor::goToMatchingTag()
{
    const std::optional<MatchingTags::Pair> pair = matchingTags();
    if (!pair)
        return false;
    // A move of the caret, no edit: the history is left as it is.
    setSelStart(pair->partner.start);
    ensureCursorVisible();
    return true;
}

const Finding* PageEditor::findingUnderPointer() const
{
    if (marks_.empty())
        return nullptr;
    return marks_.at(joins_.toText(cursorForPosition(pointer_).position()));
}

void PageEditor::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position().toPoint();
    raiseMouseMove();
    QPlainTextEdit::mouseMoveEvent(event);
}

void PageEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (!joins_.empty())
        keys_.wordSelected();
}

void PageEditor::paintEvent(QPaintEvent* event)
{
    joins_.reflowIfDue();
    const auto rectOf = [this](const QTextBlock& b) { return blockBoundingRect(b); };
    if (!colours_.on())
        QPlainTextEdit::paintEvent(event);
    else
        paintColoured(*this, event->rect(), {firstVisibleBlock(), contentOffset(), getPaintContext(), rectOf},
                      colours_);
    const auto placeOf = [this](const QTextBlock& b) { return blockBoundingGeometry(b); };
    const auto toDoc = [this](int position, bool afterJoin) { return joins_.toDoc(position, afterJoin); };
    // Only what was found for the caret and the text as they are: painting
    // never searches.
    if (matching_.current(cursor().position()) && matching_.last()) {
        matchingDrawn_ = true;
        QPainter painter(viewport());
        matching_.paint(painter, event->rect(), firstVisibleBlock(), contentOffset(), placeOf, toDoc);
    }
    if (!marks_.empty()) {
        QPainter painter(viewport());
        marks_.paint(*this, painter, event->rect(), firstVisibleBlock(), contentOffset(),
                     [this](const QTextBlock& b) { return blockBoundingGeometry(b); },
                     [this](int position, bool afterJoin) { return joins_.toDoc(position, afterJoin); });
    }
}

void PageEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    placeLineNumbers();
    if (event->size().width() != event->oldSize().width())
        joins_.reflowWhenIdle();
}

void PageEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (!drops_.dragged(event))
        QPlainTextEdit::dragEnterEvent(event);
}

void PageEditor::dragMoveEvent(QDragMoveEvent* event)
{
    if (!drops_.dragged(event))
        QPlainTextEdit::dragMoveEvent(event);
}

void PageEditor::dropEvent(QDropEvent* event)
{
    // A move takes the text from the selection to where it is dropped: both
    // lie in what is watched, and the drop is one step.
    const int at = joins_.toText(cursorForPosition(event->position().toPoint()).position());
    const int from = std::min(selStart(), at);
    const int to = std::max(selStart() + selLength(), at);
    changes_.within(ChangeKind::Edit, from, to, [&] {
        if (drops_.dropped(event))
            return;
        QPlainTextEdit::dropEvent(event);
        joins_.shapeDue();
    });
}

QMimeData* PageEditor::createMimeDataFromSelection() const
{
    return drops_.selectionData();
}

void PageEditor::insertFromMimeData(const QMimeData* source)
{
    // Paste replaces the selection.
    const int from = selStart();
    changes_.within(ChangeKind::Edit, from, from + selLength(), [&] { drops_.insert(source); });
}
