#pragma once

#include <QString>

#include <memory>
#include <optional>

class EditSurface;
class OwnerLock;
class PageCommands;

// The file that shows the page on screen in the desktop's browser: the page's
// own file when it holds no change since it was read or written, else a copy
// of its text in a private folder of this editor's, held by its lock and
// removed when the editor ends (or at a later start, once its editor is
// gone). Relative links of a copy point into that folder, where nothing of the
// user's lies.
class BrowserView {
public:
    struct Shown {
        QString path;
        bool copy = false;
    };

    BrowserView();
    ~BrowserView();
    BrowserView(const BrowserView&) = delete;
    BrowserView& operator=(const BrowserView&) = delete;

    // `fileName` is the name in the file name box; a copy keeps its last part.
    // Empty when a copy was needed and could not be written.
    std::optional<Shown> fileFor(PageCommands& pages, const EditSurface& page,
                                 const QString& fileName);

    // The folder of the copies, empty before the first one (for tests).
    QString folder() const;

    // Removes the folders of copies whose editor is gone.
    static void removeAbandoned();

private:
    static std::unique_ptr<OwnerLock> makeFolder();

    std::unique_ptr<OwnerLock> copies_;
};
