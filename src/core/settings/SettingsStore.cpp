#include "core/settings/SettingsStore.h"

#include "core/io/DirectoryLock.h"
#include "core/io/FileNotices.h"
#include "core/io/GuardedFiles.h"
#include "core/settings/SettingsFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const QString kFileName = QStringLiteral("tglm.ini");

QStringList named(const std::array<QString, 6>& recent)
{
    QStringList out;
    for (const QString& name : recent) {
        if (!name.isEmpty())
            out.append(name);
    }
    return out;
}

}  // namespace

SettingsStore::SettingsStore(const QString& programDirectory)
    : path_(programDirectory + kFileName)
{
}

QString SettingsStore::directory() const
{
    return QFileInfo(path_).absolutePath();
}

bool SettingsStore::load()
{
    // Not read while another editor here merges and replaces it. The
    // listeners are told after the lock has gone: one may save.
    const SettingsRead read = [this] {
        const DirectoryLock lock(directory());
        return loadSettingsFile(path_, values_);
    }();
    lastRead_ = read.result;
    missing_ = read.result.kind() == FileResult::Kind::Missing;
    foreign_ = read.result.kind() == FileResult::Kind::Foreign;
    const bool ours = read.ok();
    everRead_ = everRead_ || ours;
    if (foreign_ && notices_)
        notices_->foreign(kFileName, QStringLiteral("defaults used, none saved"));
    putAside_ = !missing_ && !foreign_ && !ours;
    if (putAside_ && notices_) {
        notices_->once(kFileName,
                       read.result.ok()
                           ? QStringLiteral("tglm.ini: not a settings file of ours, kept as "
                                            "tglm.ini.bak; defaults used.")
                           : QStringLiteral("tglm.ini could not be read (%1): kept as "
                                            "tglm.ini.bak; defaults used.")
                                 .arg(read.result.text()));
    }
    remember(read.stamp);
    changed();
    return ours;
}

void SettingsStore::changed() const
{
    for (const auto& listener : listeners_)
        listener();
}

void SettingsStore::remember(const FileStamp& stamp)
{
    stamp_ = stamp;
    recentSeen_ = named(values_.recentFiles);
    urlsSeen_ = values_.urlHistory;
}

bool SettingsStore::save()
{
    if (foreign_)
        return false;
    // From the look at the file to the stamp of the new one, no other editor
    // here replaces it: what it wrote is merged, never renamed over.
    const DirectoryLock lock(directory());
    if (putAside_) {
        if (!putAside())
            return false;
    } else {
        mergeWithFile();
    }
    if (const FileResult written = saveSettingsFile(path_, values_); !written.ok()) {
        foreign_ = noteIfForeign(notices_, written, path_, QStringLiteral("settings not saved"));
        return false;
    }
    remember(stampOf(path_));
    return true;
}

void SettingsStore::mergeWithFile()
{
    // Unchanged since this editor read or wrote it: nothing of another's to keep.
    if (stampOf(path_) == stamp_)
        return;
    const GuardedRead read = readOwnBytes(path_, kSettingsFileLimit);
    if (!read.ok() || !looksLikeSettings(read.bytes))
        return;
    Settings theirs;
    readSettings(read.bytes, theirs);
    const QStringList recent = mergeNewest(named(values_.recentFiles), recentSeen_,
                                           named(theirs.recentFiles),
                                           int(values_.recentFiles.size()));
    for (size_t i = 0; i < values_.recentFiles.size(); ++i)
        values_.recentFiles[i] = qsizetype(i) < recent.size() ? recent[qsizetype(i)] : QString();
    values_.urlHistory = mergeNewest(values_.urlHistory, urlsSeen_, theirs.urlHistory,
                                      kUrlHistorySize);
}

bool SettingsStore::putAside()
{
    // The file is not ours to read, but it is the person's: it is kept.
    const QString backup = path_ + QStringLiteral(".bak");
    if (ownStatus(path_) == OwnStatus::Ours) {
        if (ownStatus(backup) == OwnStatus::Foreign ||
            std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(backup).constData()) != 0)
            return false;
    }
    putAside_ = false;
    return true;
}
