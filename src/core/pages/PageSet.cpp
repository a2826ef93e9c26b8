#include "core/pages/PageSet.h"

#include "core/io/FileNotices.h"
#include "core/io/GuardedFiles.h"
#include "core/pages/OwnFiles.h"
#include "core/text/EditSurface.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

PageSet::PageSet(const QString& workDirectory) : workDirectory_(workDirectory) {}

int PageSet::index(int page)
{
    return std::clamp(page, 1, kPageCount) - 1;
}

int PageSet::pageFromBox(const QString& typed, int current)
{
    bool ok = false;
    const long long number = typed.trimmed().toLongLong(&ok);
    return ok ? int(std::clamp<long long>(number, 1, kPageCount)) : current;
}

QString PageSet::scratchName(int page)
{
    return QStringLiteral("tmptg%1.tlp").arg(page);
}

QString PageSet::scratchPath(int page) const
{
    if (inMemory())
        return QString();
    return workDirectory_ + scratchName(page);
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
    p.unwritten.reset();
    if (editor.length() == 0) {
        if (!inMemory())
            removeOwnFile(scratchPath(page));
        return;
    }
    if (inMemory() || !editor.saveFile(scratchPath(page))) {
        // An older scratch file must not come back in its place.
        if (!inMemory()) {
            noteIfForeign(page);
            removeOwnFile(scratchPath(page));
        }
        p.unwritten = editor.text();
    }
}

void PageSet::noteIfForeign(int page) const
{
    ::noteIfForeign(notices_, scratchPath(page), QStringLiteral("page %1 kept in memory").arg(page));
}

bool PageSet::keepShown(int page, const EditSurface& editor)
{
    if (inMemory())
        return false;
    if (editor.length() == 0)
        return removeOwnFile(scratchPath(page));
    if (editor.saveFile(scratchPath(page)))
        return true;
    noteIfForeign(page);
    return false;
}

bool PageSet::writeUnwritten()
{
    if (inMemory())
        return false;
    bool all = true;
    for (int page = 1; page <= kPageCount; ++page) {
        Page& p = at(page);
        if (!p.unwritten)
            continue;
        if (writeOwnFile(scratchPath(page), *p.unwritten)) {
            p.unwritten.reset();
        } else {
            noteIfForeign(page);
            all = false;
        }
    }
    return all;
}

QString PageSet::load(int page) const
{
    const Page& p = at(page);
    if (p.unwritten)
        return *p.unwritten;
    QString text;
    if (inMemory() || !readOwnFile(scratchPath(page), text))
        return QString();
    return text;
}

bool PageSet::holdsText(int page) const
{
    const Page& p = at(page);
    if (p.unwritten)
        return !p.unwritten->isEmpty();
    return !inMemory() && ownStatus(scratchPath(page)) == OwnStatus::Ours &&
           QFileInfo(scratchPath(page)).size() > 0;
}

bool PageSet::adopt(int page, const QString& file)
{
    Page& p = at(page);
    p.unwritten.reset();
    if (!inMemory()) {
        removeOwnFile(scratchPath(page));
        if (QFile::rename(file, scratchPath(page)))
            return true;
    }
    QString text;
    if (!readOwnFile(file, text))
        return false;
    p.unwritten = text;
    return true;
}

void PageSet::reset(int page)
{
    if (!inMemory())
        removeOwnFile(scratchPath(page));
    at(page) = Page{};
}
