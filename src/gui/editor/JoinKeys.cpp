/*
 * Handles keys in a page control at its joins, the block breaks in the document that are no part
 * of the page's text. keyPressed() either does the whole job, moves the caret past the joins and
 * then passes the key on, or repeats the key until the caret has moved in the text; what it
 * returns false for is left to its caller. It tells a real move from a crossed join by
 * joins_.toText(), which gives the same text position on both sides of one. wordSelected() widens
 * a selection that is already made.
 */
#include "gui/editor/JoinKeys.h"

#include "core/screen/EditSurface.h"
#include "gui/editor/PageJoins.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A block separator is no word character, nor is the null character that characterAt() gives
// outside the document, so the tests beside a join fail quietly at the document's ends.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool joinAfter(const QTextBlock& block)
{
    return PageJoins::joinAfter(block);
}

bool joinBefore(const QTextBlock& block)
{
    return PageJoins::joinBefore(block);
}

}  // namespace

// The control, page and joins are held by reference and must outlive this object.
JoinKeys::JoinKeys(QPlainTextEdit& edit, EditSurface& page, const PageJoins& joins, Control control)
    : edit_(edit), page_(page), joins_(joins), control_(std::move(control))
{
}

bool JoinKeys::keyPressed(QKeyEvent* event)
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
    QTextCursor c = edit_.textCursor();
    // Deleting across a join deletes the character beyond it.
    const bool back = event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord);
    const bool forward = event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord);
    // Past every join at once: a piece may be empty until it is put in shape.
    const auto atJoin = [](const QTextCursor& at, bool backward) {
        return backward ? at.atBlockStart() && joinBefore(at.block())
                        : at.atBlockEnd() && joinAfter(at.block());
    };
    // Only the edge the deletion faces counts. A selection is not handled here: its key falls
    // through to the final return false.
    if ((back || forward) && !c.hasSelection() && atJoin(c, back)) {
        while (atJoin(c, back))
            c.movePosition(back ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter);
        // The caret must be beyond the join before the key runs, or the key would take the
        // separator and leave the text as it was.
        control_.moveQuietly(c);
        control_.toolkitKey(event);
        return true;
    }

    // A line break typed into a piece is kept as exactly as one pasted.
    if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        page_.setSelText(QStringLiteral("\n"));
        edit_.ensureCursorVisible();
        return true;
    }
    if (edit_.lineWrapMode() == QPlainTextEdit::NoWrap && lineStartOrEnd(event))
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
    const QTextDocument* doc = edit_.document();
    // Each try runs the key from where the last one left the caret. It ends early when the caret
    // stays put, as at the document's end, and the count bounds the rest.
    for (int tries = 0; tries < 64; ++tries) {
        const int was = edit_.textCursor().position();
        const int wasText = joins_.toText(was);
        control_.toolkitKey(event);
        const QTextCursor now = edit_.textCursor();
        const int at = now.position();
        if (at == was)
            break;
        if (joins_.toText(at) != wasText && charMove)
            break;
        if (joins_.toText(at) == wasText)
            continue;
        const QTextBlock b = now.block();
        const bool atJoin = (now.atBlockEnd() && joinAfter(b)) || (now.atBlockStart() && joinBefore(b));
        // The separator's own position, whichever side the caret is on. With "foo" at 0 to 2, the
        // separator at 3 and "bar" from 4, a caret at 3 or at 4 gives 3; the characters at 2 and 4
        // are both word characters, so the move goes on.
        const int join = now.atBlockStart() ? at - 1 : at;
        if (!atJoin || !isWordChar(doc->characterAt(join - 1)) ||
            !isWordChar(doc->characterAt(join + 1)))
            break;
    }
    return true;
}

bool JoinKeys::lineStartOrEnd(QKeyEvent* event)
{
    const bool start = event->matches(QKeySequence::MoveToStartOfLine) ||
                       event->matches(QKeySequence::SelectStartOfLine);
    const bool end = event->matches(QKeySequence::MoveToEndOfLine) ||
                     event->matches(QKeySequence::SelectEndOfLine);
    if (!start && !end)
        return false;
    QTextCursor c = edit_.textCursor();
    QTextBlock b = c.block();
    // A line held in one block is left to the control's own Home and End.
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
        // length() counts the separator: a last piece at 10 with five characters has length 6, and
        // its end is 15.
        target = b.position() + b.length() - 1;
    }
    c.setPosition(target, keep ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    edit_.setTextCursor(c);
    edit_.ensureCursorVisible();
    return true;
}

void JoinKeys::stretchWordOverJoins(QTextCursor& c) const
{
    const QTextDocument* doc = edit_.document();
    const auto word = [doc](int pos) { return isWordChar(doc->characterAt(pos)); };
    int start = c.selectionStart();
    int end = c.selectionEnd();
    // Goes on for as long as the word fills whole pieces. With "foo" at 0, the separator at 3 and
    // "bar baz" from 4, a selection of 0 to 3 grows to end at 7; one of 4 to 7 grows back to start
    // at 0 in the loop below, where start - 2 skips the separator.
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
    // The anchor goes to the start and the caret to the end, whichever way the selection ran
    // before.
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
}

void JoinKeys::wordSelected()
{
    QTextCursor c = edit_.textCursor();
    if (!c.hasSelection())
        return;
    stretchWordOverJoins(c);
    edit_.setTextCursor(c);
}
