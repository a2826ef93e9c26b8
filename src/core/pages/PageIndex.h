#pragma once

#include "core/pages/PageSet.h"

#include <QList>
#include <QString>

// What a running editor keeps beside its scratch files so that, after a kill
// or a crash, its unsaved pages can come back with their names: the file
// tmpindex.tlp in its work directory, rewritten shortly after each change.
struct PageRecord {
    int page = 0;
    int caret = 0;
    QString fileName;
    DocumentFormat format;
    PageSet::FileSeen seen;
};

struct PageIndex {
    int current = 1;
    QList<PageRecord> unsaved;  // by page number
};

QString pageIndexPath(const QString& workDirectory);

FileResult writePageIndex(const QString& path, const PageIndex& index);
// Missing: no index of ours there (none, or someone else's file). Damaged: a
// file of ours that is not a whole index, or one whose page list is not, or
// one that could not be read: then `why` (when given) says why.
enum class IndexRead { Read, Missing, Damaged };
IndexRead readPageIndex(const QString& path, PageIndex& index, FileResult* why = nullptr);
