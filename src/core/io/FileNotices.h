#pragma once

#include "core/io/FileResult.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class FileNotices;

// Tells the person, once per file, that one of the program's own files was
// found to be someone else's (a link, another user's file, a pipe) and left
// alone. Told before the window can show it, a notice waits until it can.
// Whether `result`, of a read or write of the own file at `path`, met a file
// not ours (see GuardedFiles.h); when it did and `notices` is set, says so
// once, with what the editor does without it.
bool noteIfForeign(FileNotices* notices, const FileResult& result, const QString& path,
                   const QString& without);

class FileNotices {
public:
    // `fileName` is the own file's name ("tglm.ini"); `without` what the
    // editor does without it ("Undo is off").
    void foreign(const QString& fileName, const QString& without);
    // Any other notice about the program's own files, said once per `key`.
    void once(const QString& key, const QString& text);
    // A notice said each time: a state that comes and goes.
    void say(const QString& text);

    // Where notices are said; those that waited are said at once, together.
    void setSink(std::function<void(const QString&)> sink);

private:
    QSet<QString> said_;
    QStringList waiting_;
    std::function<void(const QString&)> sink_;
};
