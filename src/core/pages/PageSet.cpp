/*
 * Keeps the text of pages in scratch files, holding each file open so its contents can be reached
 * even after its name is removed or taken. A page's text lies in its held file or, when that could
 * not be written, in `unwritten`, which takes precedence on loading. store puts a page away and
 * takeForShowing fetches it; writeUnwritten retries what failed, and moveTo carries held pages to
 * another directory. A page marked `unread` has a file that could not be read, and no write may
 * replace it.
 */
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
void tell(FileResult* why, const FileResult& result)
{
    if (why)
        *why = result;
}
}  // namespace

PageSet::PageSet(const QString& workDirectory) : workDirectory_(workDirectory) {}

int PageSet::index(int page)
{
    // Out-of-range pages land on the nearest one: 0 gives index 0, the same as page 1.
    return std::clamp(page, 1, kPageCount) - 1;
}

int PageSet::pageFromBox(const QString& typed, int current)
{
    bool ok = false;
    const long long number = typed.trimmed().toLongLong(&ok);
    // Clamped before narrowing to int, so 4294967297 becomes the last page instead of wrapping
    // round to 1. " 7 " counts as 7, while text that is no number, or one too big for long long,
    // keeps the current page.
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

// Succeeds only when the writer has finished and the new file could be opened again. Until then
// the page's old handle and its in-memory text are untouched, so a failure loses neither.
bool PageSet::write(int page, const std::function<FileResult(const QString&)>& writer,
                    FileResult* why)
{
    Page& p = at(page);
    // What stands there could not be read: it is not written over.
    if (p.unread)
        return false;
    const QString path = scratchPath(page);
    FileResult result = writer(path);
    HeldFile held;
    if (result.ok())
        held = HeldFile::open(path, &result);
    if (!held.isOpen()) {
        // A file not ours in the way says so itself, and concerns this page alone.
        if (!noteIfForeign(page, result))
            tell(why, result);
        return false;
    }
    p.scratch = std::move(held);
    p.unwritten.reset();
    return true;
}

// Reads through the open handle, not the path, which is why it works when the name is gone or the
// directory has changed. If the new file cannot be written, the text moves to memory for
// writeUnwritten to try again.
bool PageSet::writeHeld(int page, FileResult* why)
{
    Page& p = at(page);
    QByteArray bytes;
    const FileResult read = p.scratch.readBytes(bytes);
    if (!read.ok()) {
        keepUnread(page, read);
        return false;
    }
    if (write(page, [&bytes](const QString& path) { return writeOwnBytes(path, bytes); }, why))
        return true;
    p.unwritten = QString::fromUtf8(bytes);
    return false;
}

void PageSet::keepUnread(int page, const FileResult& why)
{
    Page& p = at(page);
    p.unread = true;
    // An empty text makes load return nothing instead of failing again, and makes writeUnwritten
    // report the page as not kept. Text already in memory is newer and stays.
    if (!p.unwritten)
        p.unwritten = QString();
    // Nothing is held that a removal could take.
    p.scratch.close();
    if (notices_)
        notices_->say(QStringLiteral("Page %1: its kept text could not be read (%2); %3 is left "
                                     "as it is.")
                          .arg(page)
                          .arg(why.text(), scratchName(page)));
}

bool PageSet::anyKeptUnread() const
{
    return std::any_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.unread; });
}

bool PageSet::store(int page, const EditSurface& editor, bool changed, FileResult* why)
{
    Page& p = at(page);
    // An empty page needs no file. An unread page is excepted, since its emptiness does not mean
    // that its kept text is gone.
    if (editor.length() == 0 && !p.unread) {
        p.unwritten.reset();
        p.scratch.removeFrom(scratchPath(page));
        return true;
    }
    // Skipping the write needs all three: no edit, no text waiting in memory, and our own file
    // still under its name.
    if (!changed && !p.unwritten && p.scratch.standsAt(scratchPath(page)))
        return true;
    if (inMemory() || !keepShown(page, editor, why)) {
        // The older file stays: recovery offers it.
        p.unwritten = editor.text();
        return false;
    }
    return true;
}

bool PageSet::noteIfForeign(int page, const FileResult& why) const
{
    return ::noteIfForeign(notices_, why, scratchPath(page),
                           QStringLiteral("page %1 kept in memory").arg(page));
}

// Unlike store, this leaves `unwritten` alone on failure, because the editor still holds the text.
bool PageSet::keepShown(int page, const EditSurface& editor, FileResult* why)
{
    if (inMemory())
        return false;
    if (editor.length() == 0) {
        at(page).scratch.removeFrom(scratchPath(page));
        return true;
    }
    return write(page, [&editor](const QString& path) { return saveOwnFile(editor, path); }, why);
}

bool PageSet::writeUnwritten(FileResult* why)
{
    if (inMemory())
        return false;
    bool all = true;
    for (int page = 1; page <= kPageCount; ++page) {
        Page& p = at(page);
        bool written = true;
        if (p.unwritten) {
            // A reference suffices: write resets `unwritten` only after the writer has returned.
            const QString& text = *p.unwritten;
            written = write(page, [&text](const QString& path) { return writeOwnFile(path, text); },
                            why);
        } else if (p.scratch.isOpen() && !p.scratch.standsAt(scratchPath(page))) {
            // Removed or replaced under the editor: written again from what it holds.
            written = writeHeld(page, why);
        }
        // One failed page does not stop the others from being written.
        all = all && written;
    }
    return all;
}

bool PageSet::moveTo(const QString& workDirectory, FileResult* why)
{
    // What stands at the old names is no longer ours to touch.
    workDirectory_ = workDirectory;
    bool all = true;
    for (int page = 1; page <= kPageCount; ++page) {
        Page& p = at(page);
        // Text in memory does not depend on the old directory; writeUnwritten writes it to the new
        // one.
        if (p.unwritten || !p.scratch.isOpen())
            continue;
        if (inMemory()) {
            QString text;
            const FileResult read = p.scratch.read(text);
            if (read.ok())
                p.unwritten = text;
            else
                keepUnread(page, read);
            all = false;
        } else if (!writeHeld(page, why)) {
            all = false;
        }
    }
    return all;
}

FileResult PageSet::load(int page, QString& text) const
{
    const Page& p = at(page);
    text.clear();
    if (p.unwritten) {
        text = *p.unwritten;
        return FileResult::done();
    }
    // Nothing kept.
    if (!p.scratch.isOpen())
        return FileResult::done();
    return p.scratch.read(text);
}

QString PageSet::takeForShowing(int page)
{
    QString text;
    const FileResult read = load(page, text);
    if (!read.ok())
        keepUnread(page, read);
    // From here the editor holds the only current text, so the page must go through store before
    // another takes its place. The scratch handle stays, letting store skip an unchanged page.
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
        if (!readOwnFile(file, text).ok())
            return false;
        p.unwritten = text;
        return true;
    }
    // The file that could not be read keeps its place.
    if (p.unread)
        return false;
    p.unwritten.reset();
    p.scratch.removeFrom(scratchPath(page));
    // Checked before the rename, which would silently replace whatever stands at the target.
    if (ownStatus(scratchPath(page)) == OwnStatus::Foreign) {
        noteIfForeign(page, FileResult::foreign());
        return false;
    }
    // A rename within one file system moves the text in a single step, so a kill leaves it under
    // the old name or the new one. Across file systems it fails, and the file stays where it was.
    if (std::rename(QFile::encodeName(file).constData(),
                    QFile::encodeName(scratchPath(page)).constData()) != 0)
        return false;
    FileResult opened;
    p.scratch = HeldFile::open(scratchPath(page), &opened);
    // Its text is here now, but cannot be held: it stays as it is.
    if (!p.scratch.isOpen())
        keepUnread(page, opened);
    return true;
}

void PageSet::reset(int page)
{
    Page& p = at(page);
    const bool unread = p.unread;
    p.scratch.removeFrom(scratchPath(page));
    // Removal comes first because it needs the handle that this assignment drops.
    p = Page{};
    // Emptied, but its scratch file still stands unread.
    if (unread) {
        p.unread = true;
        p.unwritten = QString();
    }
}

void PageSet::removeScratchFiles()
{
    // Unread pages had their handle closed in keepUnread, so their files stay behind.
    for (int page = 1; page <= kPageCount; ++page)
        at(page).scratch.removeFrom(scratchPath(page));
}
