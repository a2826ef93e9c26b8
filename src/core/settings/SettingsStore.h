#pragma once

#include "core/io/FileResult.h"
#include "core/io/FileStamp.h"
#include "core/settings/Settings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class FileNotices;

// The settings record and its file, tglm.ini in the program's directory.
// Another editor started in the same directory shares the file: what it added
// to the recent files and the URL history is kept when this one writes. Every
// editor there reads, merges and writes it under one lock on the directory.
class SettingsStore {
public:
    explicit SettingsStore(const QString& programDirectory);

    // Where to say that the file was left alone or put aside; may stay unset.
    void setNotices(FileNotices* notices) { notices_ = notices; }

    Settings& values() { return values_; }
    const Settings& values() const { return values_; }
    QString path() const { return path_; }
    // Whether a file has been read since the program started.
    bool everRead() const { return everRead_; }
    // Whether the last load found no file at all.
    bool missing() const { return missing_; }
    // What the last load's read of the file came to.
    FileResult lastRead() const { return lastRead_; }

    // Reads the file over the record; false when there is no file of ours to
    // read. The window geometry is clamped either way, and the listeners told.
    bool load();
    // Called, in the order they came, whenever the record changed as a whole
    // (read from the file, or put back into force).
    void listen(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void changed() const;
    // Rewrites the file whole, the lists merged first with the file's when
    // another editor wrote it since; false (and the old file kept) when that
    // fails, or when the file is not ours to write.
    bool save();

private:
    QString directory() const;
    void remember(const FileStamp& stamp);
    void mergeWithFile();
    bool putAside();

    QString path_;
    Settings values_;
    std::vector<std::function<void()>> listeners_;
    FileNotices* notices_ = nullptr;
    bool everRead_ = false;
    bool missing_ = false;
    FileResult lastRead_;
    // Someone else's file stands there: it is never written.
    bool foreign_ = false;
    // A file that is not a settings file of ours: kept as tglm.ini.bak first.
    bool putAside_ = false;
    // The file and the lists as this editor last read or wrote them.
    FileStamp stamp_;
    QStringList recentSeen_;
    QStringList urlsSeen_;
};
