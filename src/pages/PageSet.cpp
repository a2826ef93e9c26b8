/*
 * Keeps the text of pages that are off screen in one scratch file per page, with memory as the
 * fallback when a file cannot be written.
 */
#include "pages/PageSet.h"

#include "core/EditSurface.h"
#include "core/OwnFiles.h"

#include <QFile>

#include <algorithm>

PageSet::PageSet(const QString& workDirectory) : workDirectory_(workDirectory) {}

int PageSet::index(int page)
{
    return std::clamp(page, 1, kPageCount) - 1;
}

int PageSet::pageFromBox(const QString& typed, int current)
{
    bool ok = false;
    // Input that is no number, or overflows, keeps the current page. Clamping comes before the
    // narrowing to int; "0" gives 1.
    const long long number = typed.trimmed().toLongLong(&ok);
    return ok ? int(std::clamp<long long>(number, 1, kPageCount)) : current;
}

QString PageSet::scratchPath(int page) const
{
    return workDirectory_ + QStringLiteral("tmptg%1.tlp").arg(page);
}

int PageSet::firstUnsaved() const
{
    for (int page = 1; page <= kPageCount; ++page) {
        if (!saved(page))
            return page;
    }
    return 0;
}

void PageSet::store(int page, const EditSurface& editor)
{
    Page& p = at(page);
    // Text kept from an earlier failed write is dropped first, since load prefers it to the file.
    p.unwritten.reset();
    if (editor.length() == 0) {
        QFile::remove(scratchPath(page));
        return;
    }
    if (!editor.saveFile(scratchPath(page))) {
        // An older scratch file must not come back in its place.
        QFile::remove(scratchPath(page));
        p.unwritten = editor.text();
    }
}

QString PageSet::load(int page) const
{
    const Page& p = at(page);
    if (p.unwritten)
        return *p.unwritten;
    QString text;
    if (!readOwnFile(scratchPath(page), text))
        return QString();
    return text;
}

void PageSet::reset(int page)
{
    QFile::remove(scratchPath(page));
    // A fresh Page also drops any unwritten text.
    at(page) = Page{};
}
