#include "core/commands/UndoFiles.h"

#include "core/screen/CommandView.h"
#include "core/io/OwnFiles.h"
#include "core/io/FileNotices.h"
#include "core/io/GuardedFiles.h"
#include "core/screen/EditSurface.h"

#include <QFile>

namespace {
const QString kUndoItem = QStringLiteral("undo");
const QString kUndo = QStringLiteral("Undo");
const QString kRedo = QStringLiteral("Redo");
}

UndoFiles::UndoFiles(const QString& workDirectory)
{
    setPaths(workDirectory);
}

void UndoFiles::setPaths(const QString& workDirectory)
{
    if (workDirectory.isEmpty()) {
        undoPath_.clear();
        swapPath_.clear();
        return;
    }
    undoPath_ = workDirectory + QStringLiteral("tmpundo.tlp");
    swapPath_ = workDirectory + QStringLiteral("tmpundo2.tlp");
}

void UndoFiles::moveTo(const QString& workDirectory)
{
    // What stands at the old names may be another editor's now.
    setPaths(workDirectory);
    inMemory_.reset();
    disable();
}

void UndoFiles::saveUndoState(const EditSurface& editor)
{
    if (off_)
        return;
    // A snapshot that could not be written must not leave an older one behind
    // for Undo to bring back in its place.
    if (undoPath_.isEmpty()) {
        inMemory_ = editor.text();
    } else if (const FileResult saved = saveOwnFile(editor, undoPath_); !saved.ok()) {
        if (turnedOffBy(saved, undoPath_))
            return;
        removeOwnFile(undoPath_);
    }
    state_ = State::UndoOffered;
    caption_ = kUndo;
    show();
}

void UndoFiles::undo(EditSurface& editor)
{
    if (undoPath_.isEmpty()) {
        QString replaced = editor.text();
        if (inMemory_)
            editor.setText(*inMemory_);
        inMemory_ = std::move(replaced);
    } else {
        // Each step may fail; the next one runs regardless, but for someone
        // else's file in either place: its text never reaches the page, and
        // the page stays as it is. A stale swap file from an interrupted run
        // must not stand in for this page's text.
        removeOwnFile(swapPath_);
        if (turnedOffBy(saveOwnFile(editor, swapPath_), swapPath_) ||
            turnedOffBy(loadOwnFile(editor, undoPath_), undoPath_))
            return;
        removeOwnFile(undoPath_);
        QFile::rename(swapPath_, undoPath_);
    }
    caption_ = (caption_ == kRedo) ? kUndo : kRedo;
    state_ = (caption_ == kRedo) ? State::RedoOffered : State::UndoOffered;
    show();
}

void UndoFiles::disable()
{
    state_ = State::Unavailable;
    show();
}

void UndoFiles::forget()
{
    inMemory_.reset();
    if (!undoPath_.isEmpty()) {
        removeOwnFile(undoPath_);
        removeOwnFile(swapPath_);
    }
}

bool UndoFiles::turnedOffBy(const FileResult& result, const QString& path)
{
    if (!noteIfForeign(notices_, result, path, QStringLiteral("Undo is off")))
        return false;
    off_ = true;
    state_ = State::Unavailable;
    show();
    return true;
}

void UndoFiles::show()
{
    if (!view_)
        return;
    view_->setEnabled(kUndoItem, enabled());
    view_->setCaption(kUndoItem, caption_);
}
