#pragma once

#include "core/commands/CommandTable.h"
#include "core/screen/CommandView.h"

#include <QHash>

// Remembers the last state each item was given.
class RecordingView : public CommandView {
public:
    void setEnabled(const QString& item, bool enabled) override { enabled_[item] = enabled; }
    void setCaption(const QString& item, const QString& caption) override { captions_[item] = caption; }
    void setChecked(const QString& item, bool checked) override { checked_[item] = checked; }

    // -1 when the item was never given a state.
    // A toolbar twin's name reads its entry's state, as its button shows it.
    int enabled(const QString& name) const
    {
        const QString item = entryOf(name);
        return enabled_.contains(item) ? enabled_[item] : -1;
    }
    int checked(const QString& item) const { return checked_.contains(item) ? checked_[item] : -1; }
    QString caption(const QString& item) const { return captions_.value(item); }

private:
    static QString entryOf(const QString& name)
    {
        const CommandRow* row = findCommand(name);
        return row && row->twin == name ? row->item : name;
    }

    QHash<QString, bool> enabled_;
    QHash<QString, bool> checked_;
    QHash<QString, QString> captions_;
};
