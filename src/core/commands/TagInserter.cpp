/*
 * Wraps the selected text in a pair of tags, or inserts the pair at the caret when nothing is
 * selected. The undo snapshot comes before the page changes, and the pair is remembered after it,
 * so that a repeat can run through the same insertion. The two boxes decide which halves go in,
 * but only without a selection.
 */
#include "core/commands/TagInserter.h"

#include "core/screen/CommandView.h"
#include "core/commands/UndoFiles.h"
#include "core/screen/EditSurface.h"
#include "core/text/TagCase.h"

TagInserter::TagInserter(UndoFiles& undo, const TagOptions& options)
    : undo_(undo), options_(options)
{
}

void TagInserter::insertTags(QString left, QString right, Snapshot snapshot)
{
    if (!editor_)
        return;
    EditSurface& editor = *editor_;
    if (snapshot == Snapshot::Take)
        undo_.saveUndoState(editor);
    editor.setFocus();
    if (left.isEmpty() && right.isEmpty())
        return;

    // Names and keywords only: a file name, a URL or typed text keeps its case.
    if (options_.tagCase == 0 || options_.tagCase == 1) {
        const TagCase fold = options_.tagCase == 0 ? TagCase::Upper : TagCase::Lower;
        left = foldTagCase(left, fold);
        right = foldTagCase(right, fold);
    }

    if (editor.selLength() == 0) {
        if (!left_)
            left.clear();
        if (!right_)
            right.clear();
        editor.setSelText(left + right);
        // Steps back over the closing tag: with "</B>" the start moves 4 to the left.
        if (options_.cursorPlacement == 1 && !right.isEmpty())
            editor.setSelStart(editor.selStart() - int(right.size()));
    } else {
        editor.setSelText(left + editor.selText() + right);
    }

    // Remembers the pair as inserted, after folding and box filtering: a half dropped here stays
    // dropped on repeat, even if its box is ticked again.
    lastLeft_ = left;
    lastRight_ = right;
    showRepeatState();
}

void TagInserter::repeatLastTag()
{
    insertTags(lastLeft_, lastRight_);
}

void TagInserter::clickLeft(bool ticked)
{
    left_ = ticked;
    // At least one box stays ticked: unticking the last one ticks the other.
    if (!left_ && !right_)
        right_ = true;
    showBoxes();
}

void TagInserter::clickRight(bool ticked)
{
    right_ = ticked;
    if (!left_ && !right_)
        left_ = true;
    showBoxes();
}

bool TagInserter::repeatEnabled() const
{
    const bool selection = editor_ && editor_->selLength() != 0;
    return !(lastRight_.isEmpty() && selection);
}

void TagInserter::showRepeatState()
{
    if (!view_)
        return;
    view_->setEnabled(QStringLiteral("repeattag"), repeatEnabled());
}

void TagInserter::showBoxes()
{
    if (!view_)
        return;
    view_->setChecked(QStringLiteral("lefttag"), left_);
    view_->setChecked(QStringLiteral("righttag"), right_);
}
