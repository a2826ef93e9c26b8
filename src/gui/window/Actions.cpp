/*
 * Makes a QAction from a command row, calling handlerFor once and running the function it returns
 * at each trigger.
 */
#include "gui/window/Actions.h"

#include <QAction>
#include <QKeySequence>

QAction* makeCommandAction(const CommandRow& row, const QString& caption, QObject* parent,
                           const CommandHandlerFor& handlerFor)
{
    auto* action = new QAction(caption, parent);
    action->setObjectName(row.item);
    if (!row.shortcut.isEmpty())
        action->setShortcut(QKeySequence(row.shortcut));
    // A bullet shape can be checked even when its row lacks the Checkable note.
    action->setCheckable(row.action == CommandAction::BulletShape ||
                         (row.notes & CommandNote::Checkable));
    QObject::connect(action, &QAction::triggered, action, handlerFor(row));
    return action;
}
