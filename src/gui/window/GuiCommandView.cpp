/*
 * Keeps a table from item names to menus, actions and widgets, and turns each enable, caption or
 * tick request into a lookup followed by a cast to the kind of object found. A name that is not
 * held, or whose object has been destroyed, gives null, so every cast fails and the request does
 * nothing.
 */
#include "gui/window/GuiCommandView.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {
// A caption with its first letter as the access key.
QString menuCaption(const QString& caption)
{
    // Leading punctuation is skipped, so "(x)" becomes "(&x)".
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i).isLetterOrNumber())
            return caption.left(i) + QLatin1Char('&') + caption.mid(i);
    }
    return caption;
}
}

void GuiCommandView::add(const QString& name, QObject* object)
{
    objects_.insert(name, object);
}

QObject* GuiCommandView::object(const QString& name) const
{
    return objects_.value(name);
}

void GuiCommandView::setEnabled(const QString& item, bool enabled)
{
    QObject* o = object(item);
    // A QMenu is a QWidget too, so it has to be tried before the widget case.
    if (auto* menu = qobject_cast<QMenu*>(o))
        menu->menuAction()->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(o))
        action->setEnabled(enabled);
    else if (auto* widget = qobject_cast<QWidget*>(o))
        widget->setEnabled(enabled);
}

void GuiCommandView::setCaption(const QString& item, const QString& caption)
{
    if (auto* action = qobject_cast<QAction*>(object(item)))
        action->setText(menuCaption(caption));
}

void GuiCommandView::setChecked(const QString& item, bool checked)
{
    QObject* o = object(item);
    if (auto* action = qobject_cast<QAction*>(o))
        action->setChecked(checked);
    else if (auto* button = qobject_cast<QAbstractButton*>(o))
        button->setChecked(checked);
}
