#pragma once

#include <QString>

#include <optional>

class CommandView;
class FileResult;
class EditSurface;
class FileNotices;

// One level of undo for tag insertions, kept in files in the work directory:
// the snapshot in tmpundo.tlp, tmpundo2.tlp only while an undo swaps them. An
// editor without a directory of its own keeps the snapshot in memory.
class UndoFiles {
public:
    enum class State { Unavailable, UndoOffered, RedoOffered };

    // An empty work directory keeps the snapshot in memory.
    explicit UndoFiles(const QString& workDirectory);

    void setView(CommandView* view) { view_ = view; }
    // Where to say that an undo file was someone else's, which turns undo off.
    void setNotices(FileNotices* notices) { notices_ = notices; }

    // The page text becomes the snapshot and Undo is offered.
    void saveUndoState(const EditSurface& editor);
    // Swaps the page text with the snapshot; the caption flips Undo/Redo.
    void undo(EditSurface& editor);
    // A page switch: the command is unavailable, the caption stays.
    void disable();
    // The snapshot is thrown away; the command's state is left as it is.
    void forget();
    // The work directory moved: the snapshot stays behind, and Undo goes off
    // until the next one.
    void moveTo(const QString& workDirectory);

    State state() const { return state_; }
    bool enabled() const { return state_ != State::Unavailable; }
    QString caption() const { return caption_; }

private:
    void setPaths(const QString& workDirectory);
    void show();
    // When `result`, of a read or write of `path`, met a file not ours, undo
    // goes off for good, and says so.
    bool turnedOffBy(const FileResult& result, const QString& path);

    QString undoPath_;
    QString swapPath_;
    State state_ = State::Unavailable;
    QString caption_ = QStringLiteral("Undo");
    std::optional<QString> inMemory_;
    CommandView* view_ = nullptr;
    FileNotices* notices_ = nullptr;
    bool off_ = false;
};
