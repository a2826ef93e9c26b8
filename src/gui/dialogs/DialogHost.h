#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class PageEditor;
class QWidget;
class SettingsStore;
struct TagOptions;

// All a dialog sees of the window it works for: the page, the tags it puts
// in, the switches and settings it shows and changes, and where it registers
// what it opens.
class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The window the dialogs belong to: their parent, and where the
    // keyboard goes back to.
    virtual QWidget& hostWindow() = 0;
    // The page control on screen.
    virtual PageEditor* activeEditor() const = 0;
    // The page's selected text.
    virtual QString selectedText() const = 0;

    // Puts a tag pair around the page's selection as a command does, taking
    // the undo snapshot first unless the dialog has taken it already (to
    // change the page itself before the tags go in).
    enum class Snapshot { Take, AlreadyTaken };
    virtual void insertPair(const QString& left, const QString& right,
                            Snapshot snapshot = Snapshot::Take) = 0;
    // The undo snapshot of the page as it is now.
    virtual void takeSnapshot() = 0;

    // Whether the Netscape Tags switch is on.
    virtual bool netscapeTags() const = 0;
    // The tag case, caret placement and centring style.
    virtual TagOptions& preferences() = 0;

    virtual SettingsStore& settings() = 0;
    // False when the file could not be written.
    virtual bool saveSettings() = 0;
    // Reads the settings file again and puts it into force.
    virtual void loadSettings() = 0;
    // The folder the program runs from.
    virtual QString programDirectory() const = 0;
    // The file of the page on screen as its name box holds it, or empty.
    virtual QString pageFileName() const = 0;
    // Shows `url` in the desktop's browser as View in Browser does, saying
    // so in the message panel; false when no browser could be started.
    virtual bool openInBrowser(const QUrl& url) = 0;

    // What opens the dialog of a menu entry or toolbar button; `preset` is
    // the heading size of "H1".."H6" and 0 otherwise.
    using DialogHandler = std::function<void(int preset)>;
    virtual void registerDialog(const QString& item, DialogHandler handler) = 0;
    // A tool window, hidden while the window is minimised.
    virtual void registerToolWindow(QWidget* window) = 0;
    // Called each time another page is shown, once its text is in place.
    virtual void onPageShown(std::function<void()> listener) = 0;
    // Called each time the text of the page on screen changes.
    virtual void onPageChanged(std::function<void()> listener) = 0;

protected:
    DialogHost() = default;
    DialogHost(const DialogHost&) = default;
    DialogHost& operator=(const DialogHost&) = default;
};
