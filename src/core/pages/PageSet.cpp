#include "core/pages/PageSet.h"

#include "core/io/FileNotices.h"
#include "core/io/GuardedFiles.h"
#include "core/io/OwnFiles.h"
#include "core/screen/EditSurface.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {
// What a held scratch file holds, written to a new own file at `path`.
bool copyHeld(const HeldFile& held, const QString& path, QString* why)
{
    QByteArray bytes;
    return held.readBytes(bytes) && writeOwnBytes(path, bytes, why);
}
}  // namespace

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

bool PageSet::write(int page, const std::function<bool(const QString&, QString*)>& writer,
                    QString* why)
{
    Page& p = at(page);
    const QString path = scratchPath(page);
    if (!writer(path, why)) {
        noteIfForeign(page);
        return false;
    }
    HeldFile held = HeldFile::open(path);
    if (!held.isOpen()) {
        if (why)
            *why = QStringLiteral("the scratch file could not be opened again");
        return false;
    }
    p.scratch = std::move(held);
    p.unwritten.reset();
    return true;
}

bool PageSet::store(int page, const EditSurface& editor, bool changed, QString* why)
{
    Page& p = at(page);
    if (editor.length() == 0) {
        p.unwritten.reset();
        p.scratch.removeFrom(scratchPath(page));
        return true;
    }
    if (!changed && !p.unwritten && p.scratch.standsAt(scratchPath(page)))
        return true;
    if (inMemory() || !keepShown(page, editor, why)) {
        // The older file stays: recovery offers it.
        p.unwritten = editor.text();
        return false;
    }
    return true;
}

void PageSet::noteIfForeign(int page) const
{
    ::noteIfForeign(notices_, scratchPath(page), QStringLiteral("page %1 kept in memory").arg(page));
}

bool PageSet::keepShown(int page, const EditSurface& editor, QString* why)
{
    if (inMemory())
        return false;
    if (editor.length() == 0) {
        at(page).scratch.removeFrom(scratchPath(page));
        return true;
    }
    return write(page, [&editor](const QString& path, QString* why) {
        return saveOwnFile(editor, path, why);
    }, why);
}

bool PageSet::writeUnwritten(QString* why)
{
    if (inMemory())
        return false;
    bool all = true;
    for (int page = 1; page <= kPageCount; ++page) {
        Page& p = at(page);
        bool written = true;
        if (p.unwritten) {
            const QString& text = *p.unwritten;
            written = write(page, [&text](const QString& path, QString* why) {
                return writeOwnFile(path, text, why);
            }, why);
        } else if (p.scratch.isOpen() && !p.scratch.standsAt(scratchPath(page))) {
            // Removed or replaced under the editor: written again from what it holds.
            const HeldFile& held = p.scratch;
            written = write(page, [&held](const QString& path, QString* why) {
                return copyHeld(held, path, why);
            }, why);
        }
        all = all && written;
    }
    return all;
}

bool PageSet::moveTo(const QString& workDirectory, QString* why)
{
    // What stands at the old names is no longer ours to touch.
    workDirectory_ = workDirectory;
    bool all = true;
    for (int page = 1; page <= kPageCount; ++page) {
        Page& p = at(page);
        if (p.unwritten || !p.scratch.isOpen())
            continue;
        const HeldFile& held = p.scratch;
        if (inMemory() || !write(page, [&held](const QString& path, QString* why) {
                return copyHeld(held, path, why);
            }, why)) {
            QString text;
            if (p.scratch.read(text))
                p.unwritten = text;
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
    if (!p.scratch.read(text))
        return QString();
    return text;
}

QString PageSet::takeForShowing(int page)
{
    QString text = load(page);
    at(page).unwritten.reset();
    return text;
}

bool PageSet::holdsText(int page) const
{
    const Page& p = at(page);
    if (p.unwritten)
        return !p.unwritten->isEmpty();
    return p.scratch.size() > 0;
}

bool PageSet::adopt(int page, const QString& file)
{
    Page& p = at(page);
    if (inMemory()) {
        QString text;
        if (!readOwnFile(file, text))
            return false;
        p.unwritten = text;
        return true;
    }
    p.unwritten.reset();
    p.scratch.removeFrom(scratchPath(page));
    if (ownStatus(scratchPath(page)) == OwnStatus::Foreign) {
        noteIfForeign(page);
        return false;
    }
    if (std::rename(QFile::encodeName(file).constData(),
                    QFile::encodeName(scratchPath(page)).constData()) != 0)
        return false;
    p.scratch = HeldFile::open(scratchPath(page));
    return true;
}

void PageSet::reset(int page)
{
    at(page).scratch.removeFrom(scratchPath(page));
    at(page) = Page{};
}

void PageSet::removeScratchFiles()
{
    for (int page = 1; page <= kPageCount; ++page)
        at(page).scratch.removeFrom(scratchPath(page));
}
