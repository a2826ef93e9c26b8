/*
 * Turns the command table into menus in two passes. The first collects each menu's captions so
 * that access keys can be chosen among them together; the second creates the menus, separators and
 * actions and takes the keyed captions back in the same order. Menus and actions enter the view as
 * they are made.
 */
#include "gui/window/MenuBuilder.h"

#include "core/text/AccessKeys.h"
#include "gui/window/GuiCommandView.h"

#include <QAction>
#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

void buildMenuBar(QMenuBar* bar, GuiCommandView& view, const CommandHandlerFor& handlerFor)
{
    const QList<CommandRow>& table = commandTable();

    // Access keys are chosen among the entries of one menu.
    QHash<QString, QStringList> captionsByMenu;
    for (const CommandRow& row : table) {
        if (!row.parent.isEmpty() && row.action != CommandAction::Separator)
            captionsByMenu[row.parent].append(row.caption);
    }
    QHash<QString, QStringList> keyedByMenu;
    for (auto it = captionsByMenu.cbegin(); it != captionsByMenu.cend(); ++it)
        keyedByMenu.insert(it.key(), withAccessKeys(it.value()));
    // Counts the captions already used in each menu, so captionOf must run once per entry and in
    // table order. For the rows A, separator, B the list is [A, B]: the separator takes nothing
    // and B gets index 1.
    QHash<QString, int> nextCaption;
    auto captionOf = [&](const CommandRow& row) {
        return keyedByMenu[row.parent].value(nextCaption[row.parent]++);
    };

    QHash<QString, QMenu*> menus;
    QStringList barCaptions;
    for (const MenuRow& m : menuBarTable())
        barCaptions.append(m.caption);
    const QStringList keyedBar = withAccessKeys(barCaptions);
    for (int i = 0; i < menuBarTable().size(); ++i) {
        const MenuRow& m = menuBarTable()[i];
        QMenu* menu = bar->addMenu(keyedBar[i]);
        menu->setObjectName(m.item);
        menus.insert(m.item, menu);
        view.add(m.item, menu);
    }

    for (const CommandRow& row : table) {
        QMenu* parent = menus.value(row.parent);
        if (!parent)
            continue;  // a toolbar-only command
        switch (row.action) {
        case CommandAction::Separator:
            parent->addSeparator();
            break;
        case CommandAction::Submenu: {
            QMenu* sub = parent->addMenu(captionOf(row));
            sub->setObjectName(row.item);
            // Later rows find their parent through this entry, so a submenu's row has to stand
            // before its own entries in the table; entries placed earlier would be skipped.
            menus.insert(row.item, sub);
            view.add(row.item, sub);
            break;
        }
        default: {
            QAction* action = makeCommandAction(row, captionOf(row), parent, handlerFor);
            if (row.action == CommandAction::BulletShape) {
                // One shape at a time: the menu shows an either-or choice.
                auto* shapes = parent->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
                // The group is a direct child of its menu, so the first shape creates it and the
                // later ones join it.
                if (!shapes)
                    shapes = new QActionGroup(parent);
                shapes->addAction(action);
            }
            parent->addAction(action);
            view.add(row.item, action);
            break;
        }
        }
    }

    for (const MenuRow& m : menuBarTable()) {
        QMenu* menu = menus.value(m.item);
        menu->menuAction()->setVisible(!menu->actions().isEmpty());
    }
}
