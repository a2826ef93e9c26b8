#pragma once

#include "core/commands/CommandView.h"

#include <QHash>

// Remembers the last state each item was given.
class RecordingView : public CommandView {
public:
    void setEnabled(const QString& item, bool enabled) override { enabled_[item] = enabled; }
    void setCaption(const QString& item, const QString& caption) override { captions_[item] = caption; }
    void setChecked(const QString& item, bool checked) override { checked_[item] = checked; }

    // -1 when the item was never given a state.
    int enabled(const QString& item) const { return enabled_.contains(item) ? enabled_[item] : -1; }
    int checked(const QString& item) const { return checked_.contains(item) ? checked_[item] : -1; }
    QString caption(const QString& item) const { return captions_.value(item); }

private:
    QHash<QString, bool> enabled_;
    QHash<QString, bool> checked_;
    QHash<QString, QString> captions_;
};
