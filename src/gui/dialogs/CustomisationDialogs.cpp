/*
 * Connects the custom tag commands, the Custom menu and the toolbox to the tags held in the
 * settings. One Customisation object, a child of the main window, is shared by the registered
 * handlers and makes its dialogs and toolbox on first use. Tags are read from the live settings at
 * each use, so an edit takes effect at the next insertion. Captions are pushed out when settings
 * are read or edits accepted. Enabled states also depend on the page's selection, so they are
 * worked out when the menu opens or the toolbox is activated.
 */
#include "gui/dialogs/CustomisationDialogs.h"

#include "core/settings/CustomTags.h"
#include "core/settings/SettingsStore.h"
#include "core/screen/EditSurface.h"
#include "gui/dialogs/CustomToolbox.h"
#include "gui/dialogs/CustomizeDialog.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/PrefsDialog.h"
#include "gui/editor/PageEditor.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace {

// Marks the one Customisation object among the window's children; installCustomisation() looks for
// it to detect an earlier call.
const QString kStateName = QStringLiteral("customisation");

// What the commands share; lives as long as the window.
class Customisation : public QObject {
public:
    Customisation(DialogHost& host, std::function<void(QWidget*)> showToolWindow)
        : QObject(&host.hostWindow()), host_(host), showToolWindow_(std::move(showToolWindow))
    {
        setObjectName(kStateName);
    }

    // Numbers start at 1, the array at 0. There is no range check, so callers must stay within 1
    // to kCustomTagCount.
    const CustomTag& tag(int number) const
    {
        return host_.settings().values().customTags[std::size_t(number - 1)];
    }

    // Having no editor counts as having no selection.
    bool textSelected() const
    {
        const EditSurface* editor = host_.activeEditor();
        return editor && editor->selLength() > 0;
    }

    void insert(int number)
    {
        const TagPair pair = customTagPair(tag(number));
        host_.insertPair(pair.left, pair.right);
    }

    // Menu entries are looked up by name and skipped when absent. The toolbox part runs only while
    // a toolbox exists, whose button() limits i to 12.
    void refreshCaptions()
    {
        for (int i = 1; i <= kCustomTagCount; ++i) {
            if (QAction* entry = menuEntry(i))
                entry->setText(customMenuCaption(i, tag(i)));
            if (toolbox_)
                toolbox_->button(i)->setText(customButtonCaption(tag(i)));
        }
    }

    void enableMenuEntries()
    {
        const bool selected = textSelected();
        for (int i = 1; i <= kCustomTagCount; ++i) {
            if (QAction* entry = menuEntry(i))
                entry->setEnabled(customTagEnabled(tag(i), selected));
        }
    }

    void toolboxActivated()
    {
        if (!toolbox_)
            return;
        refreshCaptions();
        const bool selected = textSelected();
        for (int i = 1; i <= kCustomTagCount; ++i)
            toolbox_->button(i)->setEnabled(customTagEnabled(tag(i), selected));
    }

    void showToolbox()
    {
        if (!toolbox_) {
            // The toolbox deletes itself on closing, which clears the QPointer, so a new one needs
            // its connections and registration again. Doing this for an existing toolbox would
            // make one click insert twice.
            toolbox_ = new CustomToolbox(&host_.hostWindow());
            connect(toolbox_, &CustomToolbox::activated, this, [this] { toolboxActivated(); });
            connect(toolbox_, &CustomToolbox::entryClicked, this, [this](int number) {
                insert(number);
                // The insertion hands the keyboard to the page, and with it
                // the main window; the toolbox's next use activates it anew.
                host_.hostWindow().activateWindow();
            });
            host_.registerToolWindow(toolbox_);
        }
        // Also when the window system does not report the activation.
        toolboxActivated();
        showToolWindow_(toolbox_);
    }

    void showPrefs()
    {
        if (!prefs_)
            prefs_ = new PrefsDialog(host_);
        prefs_->run();
    }

    void showCustomize()
    {
        // The callback lets the dialog renew the menu and toolbox captions after Okay without
        // knowing about either.
        if (!customize_)
            customize_ = new CustomizeDialog(host_, [this] { refreshCaptions(); });
        customize_->run();
    }

private:
    QAction* menuEntry(int number) const
    {
        return host_.hostWindow().findChild<QAction*>(QStringLiteral("custmenu_%1").arg(number));
    }

    DialogHost& host_;
    std::function<void(QWidget*)> showToolWindow_;
    QPointer<CustomToolbox> toolbox_;
    PrefsDialog* prefs_ = nullptr;
    CustomizeDialog* customize_ = nullptr;
};

}  // namespace

void installCustomisation(DialogHost& host, std::function<void(QWidget*)> showToolWindow)
{
    // A second call would otherwise add a second listener and a second menu connection.
    if (host.hostWindow().findChild<QObject*>(kStateName, Qt::FindDirectChildrenOnly))
        return;
    // The handlers below keep this plain pointer; the main window owns the object.
    auto* c = new Customisation(host, std::move(showToolWindow));

    host.registerDialog(QStringLiteral("editorprefs"), [c](int) { c->showPrefs(); });
    host.registerDialog(QStringLiteral("customize"), [c](int) { c->showCustomize(); });
    host.registerDialog(QStringLiteral("customtoolbox"), [c](int) { c->showToolbox(); });
    // The number is captured by value, so "custmenu_3" inserts tag 3 whatever the loop does
    // afterwards.
    for (int i = 1; i <= kCustomTagCount; ++i)
        host.registerDialog(QStringLiteral("custmenu_%1").arg(i), [c, i](int) { c->insert(i); });

    // Until the menu is first opened all twelve entries stay enabled.
    if (auto* menu = host.hostWindow().findChild<QMenu*>(QStringLiteral("custom")))
        QObject::connect(menu, &QMenu::aboutToShow, c, [c] { c->enableMenuEntries(); });

    // The built-in captions stay until a settings file has been read.
    host.settings().listen([c, &host] {
        if (host.settings().everRead())
            c->refreshCaptions();
    });
}
