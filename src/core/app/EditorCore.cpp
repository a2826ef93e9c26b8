/*
 * Carries out the tag, bullet, repeat and undo commands on the active edit surface and tells the
 * view what to enable and tick. Tag commands become a pair for the inserter, while the surface
 * reports its changes to the histories. The editor and the view are not owned and may be null. The
 * command state is sent only when it differs from the one last shown, so code that may upset it
 * resets that memory to -1.
 */
#include "core/app/EditorCore.h"

#include "core/commands/CommandPairs.h"
#include "core/commands/CommandState.h"
#include "core/screen/CommandView.h"
#include "core/screen/EditSurface.h"

EditorCore::EditorCore(const QString& workDirectory) : EditorCore(workDirectory, nullptr) {}

EditorCore::EditorCore(const QString& workDirectory, Settings& settings)
    : EditorCore(workDirectory, &settings)
{
}

// Members are initialised in the order they are declared: own_ must exist before settings_ can
// refer to it, and undo_ and settings_ before inserter_ takes them.
EditorCore::EditorCore(const QString& workDirectory, Settings* settings)
    : own_(settings ? nullptr : std::make_unique<Settings>()),
      settings_(settings ? *settings : *own_),
      undo_(workDirectory),
      inserter_(undo_, settings_)
{
}

void EditorCore::setActiveEditor(EditSurface* editor)
{
    // The hidden control's changes (Word Wrap fills it) are no edits.
    if (editor_ && editor_ != editor)
        editor_->onPageChange = nullptr;
    editor_ = editor;
    if (editor_ && histories_.recording())
        editor_->onPageChange = [this](const PageChange& change) { histories_.record(change); };
    // Real states run from 0 to 7, so -1 makes the next updateCommandState() send everything.
    shownState_ = -1;
    inserter_.setEditor(editor);
}

void EditorCore::setView(CommandView* view)
{
    view_ = view;
    shownState_ = -1;
    undo_.setView(view);
    inserter_.setView(view);
    histories_.setView(view);
}

bool EditorCore::runCommand(const QString& name)
{
    const CommandRow* command = findCommand(name);
    if (!command)
        return false;
    // True says only that the name is in the table: a submenu or a command of the window's own
    // gives true as well, with nothing done here.
    runCommand(*command);
    return true;
}

void EditorCore::runCommand(const CommandRow& command)
{
    switch (command.action) {
    case CommandAction::Submenu:
    case CommandAction::Separator:
    case CommandAction::File:  // the window's own
    case CommandAction::Window:
    case CommandAction::Dialog:
        return;
    case CommandAction::BulletShape:
        chooseBulletShape(command.index);
        return;
    case CommandAction::Repeat:
        inserter_.repeatLastTag();
        return;
    case CommandAction::Undo:
        if (editor_) {
            // The swap replaces the whole text: the history keeps what changed.
            const bool kept = histories_.recording();
            // Text and selection have to be read before undo() replaces them; the copy of the
            // whole text is made only when the history will use it.
            const QString before = kept ? editor_->text() : QString();
            const Selection was = editor_->selection();
            undo_.undo(*editor_);
            if (kept)
                histories_.recordReplaced(before, editor_->text(), was, editor_->selection());
        }
        return;
    case CommandAction::Pair:
    case CommandAction::Centre:
    case CommandAction::ListItem:
    case CommandAction::Date:
    case CommandAction::Time:
        break;
    }
    const TagPair pair = commandPair(command, {settings_.centreStyle, bulletShape_, clock_()});
    inserter_.insertTags(pair.left, pair.right);
}

void EditorCore::setHistoryOn(bool on)
{
    histories_.setRecording(on);
    // setActiveEditor() clears the callback only of an editor being replaced, so for the same one
    // it is cleared here. Recording is switched first because that call reads it to decide whether
    // to attach the callback again.
    if (editor_)
        editor_->onPageChange = nullptr;
    setActiveEditor(editor_);
}

void EditorCore::beginEditGroup()
{
    histories_.beginGroup(editor_ ? editor_->selection() : Selection());
}

void EditorCore::endEditGroup()
{
    histories_.endGroup(editor_ ? editor_->selection() : Selection());
}

void EditorCore::chooseBulletShape(int index)
{
    if (index < 1 || index > 4)
        return;
    bulletShape_ = index;
    // The shape is remembered without a view too; showInitialState() ticks it later.
    if (!view_)
        return;
    for (int i = 1; i <= 4; ++i)
        view_->setChecked(QStringLiteral("shape_%1").arg(i), i == index);
}

void EditorCore::updateCommandState()
{
    // shownState_ stays untouched here, so a change during a strip is still noticed by the first
    // call after it.
    if (stripInProgress_ || !view_ || !editor_)
        return;
    const bool selection = editor_->selLength() != 0;
    const bool loneTag = inserter_.lastRightTag().isEmpty();
    // One bit for each condition: a selection, a right tag remembered and Netscape Tags on give 1
    // + 0 + 4 = 5.
    const int state = int(selection) | int(loneTag) << 1 | int(settings_.netscapeTagsOn) << 2;
    if (state == shownState_)
        return;
    shownState_ = state;
    for (const CommandSetting& s : commandStateFor(selection, loneTag, settings_.netscapeTagsOn))
        view_->setEnabled(s.item, s.enabled);
}

void EditorCore::setNetscapeCommands(bool on)
{
    // The items are set here without updateCommandState() knowing, so its next call must send them
    // afresh.
    shownState_ = -1;
    if (stripInProgress_ || !view_)
        return;
    for (const CommandSetting& s : netscapeCommandState(on))
        view_->setEnabled(s.item, s.enabled);
}

void EditorCore::showInitialState()
{
    shownState_ = -1;
    if (!view_)
        return;
    for (const QString& item : {QStringLiteral("cut"), QStringLiteral("copy"),
                                QStringLiteral("striptags")})
        view_->setEnabled(item, false);
    undo_.disable();
    inserter_.showBoxes();
    inserter_.showRepeatState();
    // Choosing the current shape again changes nothing but brings the ticks in line with it.
    chooseBulletShape(bulletShape_);
}
