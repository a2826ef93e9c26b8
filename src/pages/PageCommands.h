#pragma once

#include "pages/PageSet.h"
#include "pages/RecentFiles.h"

#include <functional>

class EditorCore;
class EditSurface;
class PageView;
class Prompts;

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

    PageSet& pages() { return pages_; }
    int currentPage() const { return current_; }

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

    void open();
    void openRecent(int number);
    void save();
    bool saveAs();
    void addRecentFile();

    void saveAsTemplate();
    void standardTemplate();

    QString templatePath() const;

private:
    EditSurface& editor() const;
    void setCurrentSaved();
    // Replaces the page text by a document; the change marks the page for a moment.
    void showDocument(const DecodedDocument& document);
    // Writes the page to `name`; false when the write failed.
    bool writePage(const QString& name);
    void showPageSize();

    EditorCore& core_;
    PageView& view_;
    Prompts& prompts_;
    RecentList& recent_;
    QString programDirectory_;
    PageSet pages_;
    int current_ = 1;
    std::function<void()> saveSettings_;
    std::function<void()> recentChanged_;
};
