#pragma once

#include "core/pages/PageIndex.h"
#include "core/pages/PageSet.h"
#include "core/pages/RecentFiles.h"
#include "core/pages/Utf8Declaration.h"

#include <functional>

class EditorCore;
class FileNotices;
class EditSurface;
class PageView;
class Prompts;
class WorkDirectory;

// The page set and the commands that fill, empty, open and save the page on
// screen. Status texts go to the message panel; questions go through Prompts.
class PageCommands {
public:
    PageCommands(EditorCore& core, PageView& view, Prompts& prompts, RecentList& recentFiles,
                 const QString& programDirectory, const QString& workDirectory);

    // SaveSettings, run whenever the recent-file list changes.
    void setSaveSettings(std::function<void()> save) { saveSettings_ = std::move(save); }
    // Runs after the recent-file list changed, for the menu captions.
    void setRecentChanged(std::function<void()> changed) { recentChanged_ = std::move(changed); }
    // Runs whenever something a recovery would need changed (a page's text,
    // name or saved flag, the page shown); cheap, as it runs on every keystroke.
    void setPagesChanged(std::function<void()> changed) { pagesChanged_ = std::move(changed); }

    PageSet& pages() { return pages_; }
    // Where to say that one of the program's own files was left alone.
    void setNotices(FileNotices* notices)
    {
        notices_ = notices;
        pages_.setNotices(notices);
    }
    int currentPage() const { return current_; }
    // The directory whose lock is looked at before pages are written: put
    // back when it went, or the pages moved when another editor took it. May
    // stay unset: the work directory is then taken to stay this editor's.
    void setWorkDirectory(WorkDirectory* work) { work_ = work; }
    QString workDirectory() const { return workDirectory_; }

    // The page on screen's file name, which Save writes and the index keeps.
    QString fileName() const { return pages_.fileName(current_); }
    // The person typed a name into the file name box.
    void fileNameTyped(const QString& name);

    // The change notification of either edit control.
    void markPageChanged();
    // The page scroll bar moved to `page`.
    void switchPage(int page);

    bool confirmDiscard();
    // True when every page is saved, or the person lets the unsaved ones go
    // ("Close Tagloom"): for Clear All Pages and for closing the window.
    bool confirmUnsavedPages();
    void clearPage();
    void clearAllPages();
    // A step back or forward in the page's edit history; a step that brings
    // back the text last saved makes the page saved again.
    void undoEdit();
    void redoEdit();

    void open();
    // Opens files as Open opens the one chosen, the first into the page on
    // screen (asking "Page not saved" when it holds changes), each further one
    // into the next free page; a file that cannot be read leaves its page as
    // it was. The first one's page is shown at the end, and the message panel
    // names the files not opened and how many found no free page. False when
    // the person kept the page on screen.
    bool openFiles(const QStringList& names);
    void openRecent(int number);
    void save();
    bool saveAs();
    void addRecentFile();
    // Whether the page on screen is, unchanged, the file named in the name
    // box: saved, read from or written to that file, and the file not changed
    // by another program since.
    bool showsFileAsOnDisk() const;

    void saveAsTemplate();
    void standardTemplate();
    // The page's file read again in `encoding` ("Page not saved" asked first).
    void reopenWithEncoding(TextEncoding encoding);
    // Save in `encoding`: the page's charset declaration is made to name it
    // first, and a character that does not fit asks as Save does.
    void saveWithEncoding(TextEncoding encoding);

    QString templatePath() const;

    // Writes what a kill or a crash would lose: the page on screen (when it
    // changed since) and the index of the unsaved pages, and pages a failed
    // write left in memory. False when some of it could not be written; the
    // message panel is told once when pages can no longer be kept, and why,
    // and once when they are kept again.
    bool keepForRecovery();
    // What the index says of the pages now.
    PageIndex index() const;
    // A normal end: the scratch, index and undo files go, nothing is offered later.
    void removeKeptPages();
    // Whether a page holds nothing: no text, no file name, saved.
    bool pageIsFree(int page) const;
    // Puts back pages an earlier editor left, each on the free page given,
    // unsaved, with its name, caret and format. The index that names them is
    // written before their files move here, so a kill at any moment leaves
    // each page's text in one place, beside an index that names it. Returns
    // the pages put back; a file that cannot be moved stays where it was.
    struct Adoption {
        int page = 0;
        QString file;
        PageRecord record;
    };
    QList<int> adoptPages(const QList<Adoption>& adoptions);

private:
    EditSurface& editor() const;
    // The page on screen gets this name, and the box shows it.
    void setFileName(const QString& name);
    void setCurrentSaved();
    // Open's steps once the name is known; fails when the file cannot be read.
    FileResult openDocument(const QString& name);
    // Replaces the page text by a document; the change marks the page for a moment.
    void showDocument(const DecodedDocument& document);
    // Each edit made on the page as typing would make it, last first.
    void makeEdits(const std::vector<TextEdit>& edits);
    // Writes the page to `name`.
    FileResult writePage(const QString& name);
    void showPageSize();
    void stepHistory(bool back);
    void changed()
    {
        if (pagesChanged_)
            pagesChanged_();
    }
    // The file in the name box was changed by another program since the page
    // read or wrote it.
    bool changedElsewhere(const QString& name) const;
    // Before pages are written: the work directory's lock is still ours.
    void checkWorkDirectory();
    // What a write for recovery came to, told once each way.
    void kept(bool ok, const FileResult& why);

    EditorCore& core_;
    PageView& view_;
    Prompts& prompts_;
    RecentList& recent_;
    QString programDirectory_;
    QString workDirectory_;
    PageSet pages_;
    int current_ = 1;
    // The page on screen changed since its scratch file was written.
    bool shownChanged_ = false;
    WorkDirectory* work_ = nullptr;
    // Pages can no longer be kept for recovery, and the person was told.
    bool keepFailing_ = false;
    // While the program itself fills or empties the page on screen, its
    // changes mark nothing.
    bool quiet_ = false;
    // While the page on screen is adopted, the index reads it from the set.
    bool shownFromRecords_ = false;
    FileNotices* notices_ = nullptr;
    // While several files open, the recent-file list is written once, at the end.
    bool holdSettings_ = false;
    bool settingsDue_ = false;
    std::function<void()> saveSettings_;
    std::function<void()> recentChanged_;
    std::function<void()> pagesChanged_;
};
