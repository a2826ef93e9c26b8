#pragma once

#include <QStringList>

#include <functional>

class EditSurface;
class PageJoins;
class QDropEvent;
class QMimeData;
class QPlainTextEdit;

// What a page control takes from drags and drops, and what it gives the
// clipboard and its own drags: files dropped are the window's to open, never
// text to insert; text comes and goes as the page's own characters, through
// the edits that keep the joins exactly.
class PageDrops {
public:
    using FilesDropped = std::function<void(const QStringList&)>;
    // `onFiles` is read at each drop: files are taken only while it is set.
    // `endToolkitDrag` ends the control's own showing of a drag (its drop caret).
    PageDrops(QPlainTextEdit& edit, EditSurface& page, const PageJoins& joins,
              const FilesDropped& onFiles, std::function<void()> endToolkitDrag);

    // A drag entering or moving over the page: files are taken whole, never as
    // the text of their names, so no drop caret. False when it is no drag of
    // files, and so the control's to follow.
    bool dragged(QDropEvent* event);
    // A drop: files go to the window, and text moved within the page is
    // taken out and put in as two edits, so that each keeps its joins in
    // order. False when it is the control's to drop (text from elsewhere).
    bool dropped(QDropEvent* event);

    // The selection as the clipboard and a drag get it: the page's own
    // characters, no joins, and non-breaking spaces kept.
    QMimeData* selectionData() const;
    // Data pasted or dropped, put in as plain text through the one edit whose
    // joins are kept exactly.
    void insert(const QMimeData* source);

    // Text dragged within the page and let go at `target`, a place in the
    // text: the selection taken out and put in there, and selected. Nothing
    // moves when the target lies inside it.
    static void moveSelection(EditSurface& page, int target);

private:
    bool draggingFiles(const QDropEvent* event) const;

    QPlainTextEdit& edit_;
    EditSurface& page_;
    const PageJoins& joins_;
    const FilesDropped& onFiles_;
    std::function<void()> endToolkitDrag_;
};
