/*
 * Sorts each drag and drop into files, which go to the window's handler, text moved within the
 * page, which becomes two edits on the page, and the rest, which is left to the control by
 * returning false.
 */
#include "gui/editor/PageDrops.h"

#include "core/screen/EditSurface.h"
#include "gui/editor/FileDrop.h"
#include "gui/editor/PageJoins.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>

PageDrops::PageDrops(QPlainTextEdit& edit, EditSurface& page, const PageJoins& joins,
                     const FilesDropped& onFiles, std::function<void()> endToolkitDrag)
    : edit_(edit), page_(page), joins_(joins), onFiles_(onFiles),
      endToolkitDrag_(std::move(endToolkitDrag))
{
}

bool PageDrops::draggingFiles(const QDropEvent* event) const
{
    return onFiles_ && !draggedFiles(event->mimeData()).isEmpty();
}

bool PageDrops::dragged(QDropEvent* event)
{
    if (!draggingFiles(event))
        return false;
    takeFileDrop(event);
    return true;
}

bool PageDrops::dropped(QDropEvent* event)
{
    if (draggingFiles(event)) {
        // A drag of files counts as handled even when none come out of it, so the control never
        // drops it as text.
        if (const QStringList files = takeFileDrop(event); !files.isEmpty())
            onFiles_(files);
        return true;
    }
    // A copy dragged within the page also goes to the control.
    if (event->source() != &edit_ || event->dropAction() != Qt::MoveAction)
        return false;
    endToolkitDrag_();
    // The cursor's position counts joins; the page's edits take positions without them.
    const int target = joins_.toText(edit_.cursorForPosition(event->position().toPoint()).position());
    event->acceptProposedAction();
    moveSelection(page_, target);
    return true;
}

void PageDrops::moveSelection(EditSurface& page, int target)
{
    const int start = page.selStart();
    const int size = page.selLength();
    if (target >= start && target <= start + size)
        return;
    const QString moved = page.selText();
    page.setSelText(QString());
    // Taking the selection out shifts later places back: with "bc" selected in "abcdef" and target
    // 5, it goes in at 3, giving "adebcf".
    const int at = target > start ? target - size : target;
    page.select(at, 0);
    page.setSelText(moved);
    page.select(at, int(moved.size()));
}

QMimeData* PageDrops::selectionData() const
{
    auto* data = new QMimeData;
    data->setText(page_.selText());
    return data;
}

void PageDrops::insert(const QMimeData* source)
{
    if (source->hasText()) {
        page_.setSelText(source->text());
        edit_.ensureCursorVisible();
    }
}
