/*
 * Passes notices about files to a sink, or queues them until setSink supplies one.
 */
#include "core/io/FileNotices.h"

#include <QFileInfo>

bool noteIfForeign(FileNotices* notices, const FileResult& result, const QString& path,
                   const QString& without)
{
    if (result.kind() != FileResult::Kind::Foreign)
        return false;
    if (notices)
        notices->foreign(QFileInfo(path).fileName(), without);
    return true;
}

void FileNotices::foreign(const QString& fileName, const QString& without)
{
    once(fileName,
         QStringLiteral("%1: not a plain file of yours, left alone; %2.").arg(fileName, without));
}

void FileNotices::once(const QString& key, const QString& text)
{
    if (said_.contains(key))
        return;
    // Marked before it is said, so a key is spent even while its text still waits for a sink.
    said_.insert(key);
    say(text);
}

void FileNotices::setSink(std::function<void(const QString&)> sink)
{
    sink_ = std::move(sink);
    if (sink_ && !waiting_.isEmpty()) {
        const QString all = waiting_.join(QLatin1Char(' '));
        // Emptied before the sink runs, so a sink that sets another one does not have the same
        // notices said twice.
        waiting_.clear();
        sink_(all);
    }
}

void FileNotices::say(const QString& text)
{
    if (sink_)
        sink_(text);
    else
        waiting_.append(text);
}
