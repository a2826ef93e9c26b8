#pragma once

#include "core/screen/CommandView.h"

#include <QHash>
#include <QPointer>

class QObject;

// Shows the rules' results on the menus, actions and check boxes registered by
// name. A command has one action, held under its item's name; its toolbar
// twin shows that action's state, so the twin's name is not held.
class GuiCommandView : public CommandView {
public:
    void add(const QString& name, QObject* object);
    QObject* object(const QString& name) const;

    void setEnabled(const QString& item, bool enabled) override;
    void setCaption(const QString& item, const QString& caption) override;
    void setChecked(const QString& item, bool checked) override;

private:
    QHash<QString, QPointer<QObject>> objects_;
};
