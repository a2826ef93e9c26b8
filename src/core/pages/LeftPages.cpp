#include "core/pages/LeftPages.h"

#include "core/screen/Prompts.h"
#include "core/io/FileNotices.h"
#include "core/io/GuardedFiles.h"
#include "core/io/OwnerLock.h"
#include "core/io/OwnFiles.h"
#include "core/pages/PageCommands.h"
#include "core/screen/PageView.h"
#include "core/pages/RecoverySteps.h"
#include "core/pages/WorkDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <unistd.h>

namespace {
const QString kFolderPattern = QStringLiteral(".tagloom-*");

// Only files of ours count: one planted by someone else stays where it is.
bool hasText(const QString& file)
{
    return ownStatus(file) == OwnStatus::Ours && QFileInfo(file).size() > 0;
}

// One atomic step, never a copy: the file is in one place or the other.
bool move(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool anyScratchFile(const QString& folder)
{
    for (int page = 1; page <= PageSet::kPageCount; ++page) {
        if (ownStatus(folder + PageSet::scratchName(page)) == OwnStatus::Ours)
            return true;
    }
    return false;
}
}  // namespace

LeftPages::LeftPages(const QString& programDirectory, WorkDirectory& work, FileNotices* notices)
    : programDirectory_(programDirectory), notices_(notices)
{
    if (work.shared())
        claimOwnLeftovers(work);
    const QDir dir(programDirectory);
    const QStringList folders =
        dir.entryList({kFolderPattern}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : folders) {
        const QString folder = programDirectory + name + QLatin1Char('/');
        if (folder == work.path())
            continue;
        bool ours = false;
        for (const Session& s : sessions_)
            ours = ours || s.folder == folder;
        // Only this user's folders: one planted by someone else is not ours to open.
        if (ours || QFileInfo(folder).ownerId() != ::geteuid())
            continue;
        // A folder whose editor still runs is held by it.
        OwnerLock::Result taken = OwnerLock::take(folder);
        if (taken.lock)
            claimFolder(folder, std::move(taken.lock));
    }
}

LeftPages::~LeftPages() = default;

void LeftPages::claimOwnLeftovers(WorkDirectory& work)
{
    // An editor that ended normally removed its pages and its index; any that
    // are here were left by one that did not, or by one ended by a signal.
    const QString index = pageIndexPath(programDirectory_);
    const bool hasIndex = ownStatus(index) == OwnStatus::Ours;
    if (!hasIndex && !anyScratchFile(programDirectory_))
        return;
    WorkDirectory::LockedFolder holder = WorkDirectory::makeLockedFolder(programDirectory_);
    if (!holder.lock) {
        work.leaveAsFound();
        return;
    }
    const QString folder = holder.path;
    // Put aside so that a kill at any moment leaves every page's text in one
    // place only, beside an index that names it: the index is copied first,
    // each scratch file moved, and the directory's index removed last.
    if (hasIndex) {
        const GuardedRead read = readOwnBytes(index, 4 * 1024 * 1024);
        const bool copied = read.ok() && writeOwnBytes(pageIndexPath(folder), read.bytes).ok();
        // No room for a copy: moved, as a whole.
        if (!copied)
            move(index, pageIndexPath(folder));
        recoveryStep();
    }
    for (int page = 1; page <= PageSet::kPageCount; ++page) {
        const QString scratch = programDirectory_ + PageSet::scratchName(page);
        if (ownStatus(scratch) == OwnStatus::Ours) {
            move(scratch, folder + PageSet::scratchName(page));
            recoveryStep();
        }
    }
    if (removeOwnFile(index) && hasIndex)
        recoveryStep();
    claimFolder(folder, std::move(holder.lock));
}

void LeftPages::claimFolder(const QString& folder, std::unique_ptr<OwnerLock> lock)
{
    Session session;
    session.folder = folder;
    session.lock = std::move(lock);
    PageIndex index;
    FileResult why;
    const IndexRead read = readPageIndex(pageIndexPath(folder), index, &why);
    if (read == IndexRead::Read) {
        session.current = index.current;
        for (const PageRecord& r : index.unsaved) {
            if (hasText(folder + PageSet::scratchName(r.page)))
                session.offered.append(r);
        }
    } else {
        // Left without an index that can be read: every page with text,
        // unsaved and unnamed; nothing is thrown away unasked.
        for (int page = 1; page <= PageSet::kPageCount; ++page) {
            if (hasText(folder + PageSet::scratchName(page))) {
                PageRecord r;
                r.page = page;
                session.offered.append(r);
            }
        }
        if (read == IndexRead::Damaged)
            keepAside(pageIndexPath(folder), why);
    }
    if (session.offered.isEmpty()) {
        remove(session);
        return;
    }
    sessions_.push_back(std::move(session));
}

void LeftPages::keepAside(const QString& index, const FileResult& why)
{
    const QString backup = pageIndexPath(programDirectory_) + QStringLiteral(".bak");
    if (ownStatus(backup) == OwnStatus::Foreign || !move(index, backup))
        return;
    // A read that failed says why; an index read whole but not whole inside has no more to say.
    const QString read = why.ok() ? QStringLiteral("tmpindex.tlp could not be read")
                                  : QStringLiteral("tmpindex.tlp could not be read (%1)").arg(why.text());
    if (notices_)
        notices_->say(read + QStringLiteral(": kept as tmpindex.tlp.bak, and the pages left are "
                                            "offered without their names."));
}

int LeftPages::offer(Prompts& prompts, PageCommands& pages, PageView& view,
                     const std::function<bool()>& ended)
{
    if (sessions_.empty())
        return 0;
    const bool ok = prompts.confirm(QStringLiteral("Recover pages"),
                                    QStringLiteral("Recover the unsaved pages of the last session?"));
    if (ended && ended())
        return 0;
    if (!ok) {
        discard();
        return 0;
    }
    int show = 0;
    const QList<int> restored = restore(pages, show);
    if (!restored.isEmpty()) {
        QStringList numbers;
        for (int page : restored)
            numbers << QString::number(page);
        view.setStatus(QStringLiteral("Pages recovered: %1").arg(numbers.join(QStringLiteral(", "))));
    }
    // Kept at once, with the carets and the page shown.
    pages.keepForRecovery();
    recoveryStep();
    return show;
}

int LeftPages::pageCount() const
{
    int count = 0;
    for (const Session& s : sessions_)
        count += int(s.offered.size());
    return count;
}

QList<int> LeftPages::restore(PageCommands& pages, int& show)
{
    QList<int> filled;
    show = 0;
    for (Session& session : sessions_) {
        QList<PageCommands::Adoption> batch;
        QSet<int> taken(filled.begin(), filled.end());
        const auto usable = [&](int page) { return !taken.contains(page) && pages.pageIsFree(page); };
        for (const PageRecord& r : session.offered) {
            int page = r.page;
            for (int next = 1; !usable(page) && next <= PageSet::kPageCount; ++next)
                page = next;
            if (!usable(page))
                break;
            taken.insert(page);
            batch.append({page, session.folder + PageSet::scratchName(r.page), r});
        }
        const QList<int> back = pages.adoptPages(batch);
        for (const PageCommands::Adoption& a : batch) {
            if (!back.contains(a.page))
                continue;
            filled.append(a.page);
            if (a.record.page == session.current && show == 0)
                show = a.page;
        }
        // A page that found no room, or could not be moved, stays in the
        // folder for the next start.
        if (back.size() == session.offered.size()) {
            remove(session);
            recoveryStep();
        } else {
            session.lock.reset();
        }
    }
    sessions_.clear();
    std::sort(filled.begin(), filled.end());
    if (show == 0 && !filled.isEmpty())
        show = filled.first();
    return filled;
}

void LeftPages::discard()
{
    for (Session& session : sessions_)
        remove(session);
    sessions_.clear();
}

void LeftPages::remove(Session& session)
{
    // The lock goes last, so that no other editor takes the folder half removed.
    QDir(session.folder).removeRecursively();
    session.lock.reset();
}
