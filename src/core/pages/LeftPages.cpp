#include "core/pages/LeftPages.h"

#include "core/app/Prompts.h"
#include "core/io/GuardedFiles.h"
#include "core/pages/PageCommands.h"
#include "core/pages/PageView.h"
#include "core/pages/WorkDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <unistd.h>

namespace {
const QString kFolderPattern = QStringLiteral(".tagloom-*");

// Only files of ours count: one planted by someone else stays where it is.
bool hasText(const QString& file)
{
    return ownStatus(file) == OwnStatus::Ours && QFileInfo(file).size() > 0;
}

bool anyScratchFile(const QString& folder)
{
    for (int page = 1; page <= PageSet::kPageCount; ++page) {
        if (hasText(folder + PageSet::scratchName(page)))
            return true;
    }
    return false;
}
}  // namespace

LeftPages::LeftPages(const QString& programDirectory, WorkDirectory& work)
{
    if (work.shared())
        claimOwnLeftovers(programDirectory, work);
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
        auto lock = std::make_unique<QLockFile>(WorkDirectory::lockPath(folder));
        // A folder whose editor still runs keeps its lock.
        if (lock->tryLock(0))
            claimFolder(folder, std::move(lock));
    }
}

LeftPages::~LeftPages() = default;

void LeftPages::claimOwnLeftovers(const QString& programDirectory, WorkDirectory& work)
{
    // An editor that ended normally removed its pages and its index; one that
    // was killed or crashed left its lock file, one ended by a signal its index.
    const bool left = ownStatus(pageIndexPath(programDirectory)) == OwnStatus::Ours ||
                      (work.tookStaleLock() && anyScratchFile(programDirectory));
    if (!left)
        return;
    WorkDirectory::LockedFolder holder = WorkDirectory::makeLockedFolder(programDirectory);
    if (!holder.lock) {
        work.leaveAsFound();
        return;
    }
    const QString folder = holder.path;
    if (ownStatus(pageIndexPath(programDirectory)) == OwnStatus::Ours)
        QFile::rename(pageIndexPath(programDirectory), pageIndexPath(folder));
    for (int page = 1; page <= PageSet::kPageCount; ++page) {
        const QString scratch = programDirectory + PageSet::scratchName(page);
        if (ownStatus(scratch) == OwnStatus::Ours)
            QFile::rename(scratch, folder + PageSet::scratchName(page));
    }
    claimFolder(folder, std::move(holder.lock));
}

void LeftPages::claimFolder(const QString& folder, std::unique_ptr<QLockFile> lock)
{
    Session session;
    session.folder = folder;
    session.lock = std::move(lock);
    PageIndex index;
    if (readPageIndex(pageIndexPath(folder), index)) {
        session.current = index.current;
        for (const PageRecord& r : index.unsaved) {
            if (hasText(folder + PageSet::scratchName(r.page)))
                session.offered.append(r);
        }
    } else {
        // Left without an index: every page with text, unsaved and unnamed.
        for (int page = 1; page <= PageSet::kPageCount; ++page) {
            if (hasText(folder + PageSet::scratchName(page))) {
                PageRecord r;
                r.page = page;
                session.offered.append(r);
            }
        }
    }
    if (session.offered.isEmpty()) {
        remove(session);
        return;
    }
    sessions_.push_back(std::move(session));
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
    // Kept at once: a kill right now still finds them.
    pages.keepForRecovery();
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
        bool all = true;
        for (const PageRecord& r : session.offered) {
            int page = r.page;
            for (int next = 1; !pages.pageIsFree(page) && next <= PageSet::kPageCount; ++next)
                page = next;
            if (!pages.pageIsFree(page) ||
                !pages.adoptPage(page, session.folder + PageSet::scratchName(r.page), r)) {
                all = false;
                continue;
            }
            filled.append(page);
            if (r.page == session.current && show == 0)
                show = page;
        }
        // A page that found no room stays in the folder for the next start.
        if (all)
            remove(session);
        else
            session.lock.reset();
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
    session.lock.reset();
    QDir(session.folder).removeRecursively();
}
