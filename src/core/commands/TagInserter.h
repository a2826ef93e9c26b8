#pragma once

#include "core/settings/TagOptions.h"

class CommandView;
class EditSurface;
class UndoFiles;

// The one routine that puts tags into the page, with the toolbar's "Left" and
// "Right" boxes and the remembered pair for Repeat Last Tag.
class TagInserter {
public:
    TagInserter(UndoFiles& undo, const TagOptions& options);

    void setEditor(EditSurface* editor) { editor_ = editor; }
    void setView(CommandView* view) { view_ = view; }

    // Whether the call takes the undo snapshot itself, or the caller took it
    // before changing the page on its own (the link dialog removes the selection).
    enum class Snapshot { Take, AlreadyTaken };

    // Takes its own copies: the caller's texts are never changed.
    void insertTags(QString left, QString right, Snapshot snapshot = Snapshot::Take);
    void repeatLastTag();

    // A click on a box, with the tick the box now shows.
    void clickLeft(bool ticked);
    void clickRight(bool ticked);
    bool leftTicked() const { return left_; }
    bool rightTicked() const { return right_; }

    QString lastLeftTag() const { return lastLeft_; }
    QString lastRightTag() const { return lastRight_; }

    // Repeat Last Tag is offered unless a lone tag is remembered and text is
    // selected.
    bool repeatEnabled() const;
    void showRepeatState();
    void showBoxes();

private:
    UndoFiles& undo_;
    const TagOptions& options_;
    EditSurface* editor_ = nullptr;
    CommandView* view_ = nullptr;
    bool left_ = true;
    bool right_ = true;
    QString lastLeft_;
    QString lastRight_;
};
