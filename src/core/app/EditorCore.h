#pragma once

#include "core/commands/CommandTable.h"
#include "core/commands/TagInserter.h"
#include "core/commands/UndoFiles.h"
#include "core/history/PageHistories.h"
#include "core/settings/Settings.h"

#include <QDateTime>

#include <functional>
#include <memory>

class CommandView;
class EditSurface;

// The editing state of the main window without its widgets: the active edit
// surface, the undo files, the remembered pair and the menu ticks that
// commands read. The tag preferences and the Netscape Tags switch are read
// from the settings record, the program's or one of its own.
class EditorCore {
public:
    explicit EditorCore(const QString& workDirectory);
    EditorCore(const QString& workDirectory, Settings& settings);

    TagOptions& options() { return settings_; }
    UndoFiles& undoFiles() { return undo_; }
    TagInserter& inserter() { return inserter_; }
    // The pages' edit histories; the active page control's changes go to the
    // one of the page on screen.
    PageHistories& histories() { return histories_; }
    // Off, the page controls report no change and nothing is kept (to
    // measure what keeping the history costs).
    void setHistoryOn(bool on);
    // The edits until the end are one step of the history (a command's).
    void beginEditGroup();
    void endEditGroup();

    void setActiveEditor(EditSurface* editor);
    EditSurface* activeEditor() const { return editor_; }
    void setView(CommandView* view);
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    QDateTime now() const { return clock_(); }

    // Runs a command of the table; false when no command has that name.
    bool runCommand(const QString& name);
    void runCommand(const CommandRow& command);

    void chooseBulletShape(int index);
    int bulletShape() const { return bulletShape_; }

    bool netscapeTagsOn() const { return settings_.netscapeTagsOn; }
    void setNetscapeTagsOn(bool on)
    {
        settings_.netscapeTagsOn = on;
        shownState_ = -1;
    }
    bool stripInProgress() const { return stripInProgress_; }
    void setStripInProgress(bool on) { stripInProgress_ = on; }

    // Enables and disables commands by the selection.
    void updateCommandState();
    void setNetscapeCommands(bool on);
    // The state every control shows before the first selection change.
    void showInitialState();

private:
    // `settings`: the program's record, or none for one of its own.
    EditorCore(const QString& workDirectory, Settings* settings);

    std::unique_ptr<Settings> own_;
    Settings& settings_;
    UndoFiles undo_;
    TagInserter inserter_;
    PageHistories histories_;
    EditSurface* editor_ = nullptr;
    CommandView* view_ = nullptr;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTime(); };
    int bulletShape_ = 1;
    bool stripInProgress_ = false;
    // What the command state was last shown for (selection, lone tag remembered,
    // Netscape Tags), so that a keystroke that changes none of them costs nothing.
    int shownState_ = -1;
};
