#pragma once

#include "core/commands/CommandView.h"

#include <QHash>
#include <QPointer>

class QObject;

// Shows the rules' results on the widgets and actions registered by name.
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
