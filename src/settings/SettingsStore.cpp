/*
 * Ties the settings record to its file and remembers whether a load has succeeded.
 */
#include "settings/SettingsStore.h"

#include "settings/SettingsFile.h"

SettingsStore::SettingsStore(const QString& programDirectory)
    : path_(programDirectory + QStringLiteral("tglm.ini"))
{
}

bool SettingsStore::load()
{
    const bool read = loadSettingsFile(path_, values_);
    // Once true it stays true, even if a later load fails.
    everRead_ = everRead_ || read;
    return read;
}

bool SettingsStore::save() const
{
    return saveSettingsFile(path_, values_);
}
