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
    } else if (!saveOwnFile(editor, undoPath_)) {
        if (turnedOffBy(undoPath_))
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
        // Someone else's file in either place: its text must not reach the page.
        if (turnedOffBy(undoPath_) || turnedOffBy(swapPath_))
            return;
        // Each step may fail; the next one runs regardless. A stale swap file
        // from an interrupted run must not stand in for this page's text.
        removeOwnFile(swapPath_);
        saveOwnFile(editor, swapPath_);
        loadOwnFile(editor, undoPath_);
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

bool UndoFiles::turnedOffBy(const QString& path)
{
    if (!noteIfForeign(notices_, path, QStringLiteral("Undo is off")))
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
