#include "mainwindow/PageEditor.h"


#include "mainwindow/DocumentPieces.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {
// The document keeps block breaks as U+2029; the page text uses '\n'.
QString fromDocumentText(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
}

PageEditor::PageEditor(const QString& name, bool wrap, QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Undo is the program's own, kept in files; the control keeps no history.
    setUndoRedoEnabled(false);
    viewport()->setMouseTracking(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { raiseChange(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { raiseSelChange(); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { raiseSelChange(); });
}

QString PageEditor::text() const
{
    // toPlainText() would turn non-breaking spaces into blanks.
    return fromDocumentText(document()->toRawText());
}

void PageEditor::setText(const QString& text)
{
    setPlainText(text);
}

int PageEditor::length() const
{
    return document()->characterCount() - 1;
}

qint64 PageEditor::pageSize() const
{
    // Every block but the last ends in a line break; both counts are kept by the document.
    return qint64(length()) + document()->blockCount() - 1;
}

void PageEditor::forEachPiece(const std::function<void(QStringView)>& piece) const
{
    forEachDocumentPiece(*document(), piece);
}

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

void PageEditor::batchBegun()
{
    batchCursor_ = textCursor();
    // One edit block: the document lays itself out once, at the end.
    batchCursor_.beginEditBlock();
}

void PageEditor::batchEnded()
{
    batchCursor_.endEditBlock();
    setTextCursor(batchCursor_);
    batchCursor_ = QTextCursor();
}

int PageEditor::selStart() const
{
    return cursor().selectionStart();
}

void PageEditor::setSelStart(int start)
{
    QTextCursor c = cursor();
    c.setPosition(std::clamp(start, 0, length()));
    setCursor(c);
}

int PageEditor::selLength() const
{
    const QTextCursor c = cursor();
    return c.selectionEnd() - c.selectionStart();
}

void PageEditor::setSelLength(int length)
{
    QTextCursor c = cursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, start, this->length()), QTextCursor::KeepAnchor);
    setCursor(c);
}

void PageEditor::select(int start, int length)
{
    const int size = this->length();
    start = std::clamp(start, 0, size);
    QTextCursor c = cursor();
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, start, size), QTextCursor::KeepAnchor);
    setCursor(c);
}

QString PageEditor::selText() const
{
    return fromDocumentText(cursor().selectedText());
}

void PageEditor::setSelText(const QString& text)
{
    QTextCursor c = cursor();
    // Removing needs none of the format work an insertion does.
    if (text.isEmpty())
        c.removeSelectedText();
    else
        c.insertText(text);
    setCursor(c);
    // Within an edit block the document reports its change only at the end.
    if (inBatch())
        raiseChange();
}

int PageEditor::find(const QString& what, int start, int end, int options)
{
    const int size = length();
    if (end < 0 || end > size)
        end = size;
    start = std::max(start, 0);
    if (what.isEmpty() || start >= end)
        return -1;
    if (what.contains(QLatin1Char('\n'))) {
        const int at = findAcrossLines(what, start, end, options);
        if (at >= 0)
            select(at, int(what.size()));
        return at;
    }
    QTextDocument::FindFlags flags;
    if (options & EditSurface::MatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options & EditSurface::WholeWord)
        flags |= QTextDocument::FindWholeWords;
    // The cursor the document finds already selects the match, from its start.
    const QTextCursor found = document()->find(what, start, flags);
    if (found.isNull() || found.selectionEnd() > end)
        return -1;
    setCursor(found);
    return found.selectionStart();
}

int PageEditor::findAcrossLines(const QString& what, int start, int end, int options) const
{
    // The document searches one line at a time. A text that spans line breaks
    // can only begin in the last characters of a line, so each line is looked
    // at once and the whole text is never copied.
    const QStringList parts = what.split(QLatin1Char('\n'));
    const Qt::CaseSensitivity cs =
        (options & EditSurface::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool wholeWord = options & EditSurface::WholeWord;
    for (QTextBlock block = document()->findBlock(start); block.isValid(); block = block.next()) {
        const QString line = block.text();
        const int column = int(line.size() - parts.first().size());
        const int at = block.position() + column;
        if (at + int(what.size()) > end)
            return -1;
        if (column < 0 || at < start || !line.endsWith(parts.first(), cs))
            continue;
        if (wholeWord && column > 0 && line.at(column - 1).isLetterOrNumber())
            continue;
        bool match = true;
        QTextBlock next = block.next();
        for (int i = 1; match && i < parts.size(); ++i, next = next.next()) {
            if (!next.isValid())
                return -1;
            const QString text = next.text();
            if (i < parts.size() - 1) {
                match = text.compare(parts[i], cs) == 0;
                continue;
            }
            match = text.startsWith(parts[i], cs);
            if (match && wholeWord && text.size() > parts[i].size() &&
                text.at(parts[i].size()).isLetterOrNumber())
                match = false;
        }
        if (match)
            return at;
    }
    return -1;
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
