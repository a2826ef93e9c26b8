#pragma once

#include "core/screen/PageChange.h"

#include <functional>

class EditSurface;
class PageJoins;
class QPlainTextEdit;

// What the control's own edits (keys, the input method, paste, drops, cut,
// its context menu) changed in the page, for the edit history: the text
// around the edit is read before and after it, and the change is what
// differs. A change of the document outside any edit watched so, the page's
// own edits and the joins' aside, is reported as lost.
class PageChanges {
public:
    PageChanges(QPlainTextEdit& edit, EditSurface& page, const PageJoins& joins,
                std::function<void(const PageChange&)> report);

    // Runs `edit`, which changes the page within the selection's lines and
    // the line on either side of them.
    void aroundSelection(ChangeKind kind, const std::function<void()>& edit);
    // Runs `edit`, a key that types `text` at the caret with nothing
    // selected: what it did needs no reading, only a check that it did so.
    void typedAtCaret(const QString& text, const std::function<void()>& edit);
    // Runs `edit`, which changes the page within [from, to) (text positions).
    void within(ChangeKind kind, int from, int to, const std::function<void()>& edit);

    // An edit is being watched: its changes are reported when it ends.
    bool watching() const { return watching_; }
    // The document changed [from, from + removed) to `added` characters, not
    // by an edit of the page's own.
    void documentChanged(int from, int removed, int added);

private:
    // The page's text between two text positions, read from the document.
    QString textBetween(int from, int to) const;

    QPlainTextEdit& edit_;
    EditSurface& page_;
    const PageJoins& joins_;
    std::function<void(const PageChange&)> report_;
    bool watching_ = false;
    // Where the watched text lies in the document, and how much the document
    // grew since the edit began.
    int docFrom_ = 0;
    int docTo_ = 0;
    int docSize_ = 0;
    bool outside_ = false;
};
