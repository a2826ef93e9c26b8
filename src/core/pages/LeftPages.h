#pragma once

#include "core/pages/PageIndex.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class FileNotices;
class OwnerLock;
class PageCommands;
class PageView;
class Prompts;
class WorkDirectory;

// Pages that an editor which did not end normally (killed, crashed, ended by a
// signal) left in this directory, claimed at start by this editor until the
// person says whether to bring them back. The directory's own leftovers are
// first moved into a folder of their own, so that this editor's pages never
// mix with them; a private folder of a second editor that is gone is claimed
// as it stands.
class LeftPages {
public:
    struct Session {
        QString folder;  // with a trailing '/'
        std::unique_ptr<OwnerLock> lock;  // held while claimed
        int current = 1;  // the page that editor showed
        QList<PageRecord> offered;  // unsaved pages that have text
    };

    // Claims what is left; runs before this editor writes any file of its own.
    // When the directory's leftovers cannot be put aside, `work` falls back to
    // memory and they stay where they are. A damaged index is told to `notices`.
    LeftPages(const QString& programDirectory, WorkDirectory& work,
              FileNotices* notices = nullptr);
    ~LeftPages();
    LeftPages(const LeftPages&) = delete;
    LeftPages& operator=(const LeftPages&) = delete;

    bool empty() const { return sessions_.empty(); }
    int pageCount() const;

    // Asks whether to bring the pages back, then restores or discards them and
    // says which pages came back. `ended` tells whether the editor was ended
    // while it asked: then the pages stay where they are. Returns the page to
    // show, 0 for none.
    int offer(Prompts& prompts, PageCommands& pages, PageView& view,
              const std::function<bool()>& ended);

    // Puts every offered page back: on its own number where that page is
    // free, else on the next free one. Each session whose pages are all back
    // is removed; a page that cannot come back now stays for the next start.
    // Returns the pages filled, and the page to show (0: none).
    QList<int> restore(PageCommands& pages, int& show);
    // Removes every claimed session with its pages.
    void discard();

private:
    void claimOwnLeftovers(WorkDirectory& work);
    void claimFolder(const QString& folder, std::unique_ptr<OwnerLock> lock);
    // An index that cannot be read is kept aside, as tmpindex.tlp.bak; `why`
    // is what its read came to.
    void keepAside(const QString& index, const FileResult& why);
    static void remove(Session& session);

    QString programDirectory_;
    FileNotices* notices_ = nullptr;
    std::vector<Session> sessions_;
};
