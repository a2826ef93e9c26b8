#pragma once

#include "settings/Settings.h"

#include <QString>

// The settings record and its file, tglm.ini in the program's directory.
class SettingsStore {
public:
    explicit SettingsStore(const QString& programDirectory);

    Settings& values() { return values_; }
    const Settings& values() const { return values_; }
    QString path() const { return path_; }
    // Whether a file has been read since the program started.
    bool everRead() const { return everRead_; }

    // Reads the file over the record; false when there is no file to read.
    // The window geometry is clamped either way.
    bool load();
    // Rewrites the file whole; false (and the old file kept) when that fails.
    bool save() const;

private:
    QString path_;
    Settings values_;
    bool everRead_ = false;
};
