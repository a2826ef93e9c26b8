#pragma once

#include <QList>
#include <QString>

// What a menu entry or toolbar button does when chosen.
enum class CommandAction {
    Submenu,      // the entry opens the submenu named by `item`
    Separator,
    Pair,         // inserts `left` and `right`
    Centre,       // the pair chosen by the centring preference
    ListItem,     // "<Li" with the ticked bullet shape
    BulletShape,  // ticks shape `index`, inserts nothing
    Date,         // the current date, mm-dd-yyyy
    Time,         // the current time, hh:mm:ss
    Repeat,       // the remembered pair again
    Undo,         // swaps the page with the undo snapshot
    File,         // a page or file command of the window, named by `file`
    Window,       // a command of the window itself, named by `window`
    Dialog,       // opens the dialog or tool window registered under `item`
};

// The page and file commands; Open Recent takes the entry's `index`.
enum class FileCommand {
    Open,
    Save,
    SaveAs,
    SaveAsTemplate,
    StandardTemplate,
    ClearPage,
    ClearAllPages,
    OpenRecent,
    ReopenWithEncoding,  // `index` is the TextEncoding
    SaveWithEncoding,
    UndoEdit,  // the page's edit history, a step back
    RedoEdit,  // and a step forward again
};

// The commands of the window itself: clipboard, search, switches, help, close.
enum class WindowCommand {
    Close,
    Cut,
    Copy,
    Paste,
    StripTags,
    FindNext,
    FindPrevious,
    GoToMatchingTag,
    WordWrap,
    ViewInBrowser,
    Toolbar,
    NetscapeTags,
    AutoHelp,
    ColourTags,
    CheckAsIType,
    CloseTags,
    CompleteNames,
    LineNumbers,
    HelpContents,
    About,
};

namespace CommandNote {
enum : unsigned {
    None = 0,
    NoSelection = 1,     // disabled while text is selected
    Netscape = 2,        // enabled only with the Netscape Tags switch on
    OtherButton = 4,     // a toolbar button whose non-left release opens a dialog
    Checkable = 8,       // a menu entry with a check mark (a switch)
    OnPress = 16,        // a toolbar button that acts on the mouse press, not the release
};
}

struct CommandRow {
    QString parent;       // menu or submenu holding the entry; empty for a toolbar-only button
    QString item;         // object name of the entry (or of the toolbar-only button)
    QString caption;
    QString shortcut;     // as QKeySequence reads it, "" for none
    CommandAction action = CommandAction::Pair;
    QString left;
    QString right;
    QString twin;         // toolbar button running the same command, "" for none
    QString twinCaption;
    unsigned notes = CommandNote::None;
    int index = 0;        // position in a menu array (bullet shapes, recent files,
                          // custom tags); the heading size of "H1".."H6"
    FileCommand file = FileCommand::Open;         // what a File row runs
    WindowCommand window = WindowCommand::Close;  // what a Window row runs
};

struct MenuRow {
    QString item;
    QString caption;
};

// The menu bar, left to right.
const QList<MenuRow>& menuBarTable();

// Every menu entry and toolbar command, in menu order.
const QList<CommandRow>& commandTable();

// The entry or button of that name (an item or a twin), or nullptr.
const CommandRow* findCommand(const QString& name);

// The toolbar twin of the entry named `item`, "" for none.
QString twinOf(const QString& item);
