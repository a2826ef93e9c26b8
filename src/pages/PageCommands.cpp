/*
 * Moves pages between the one edit surface on screen, the page set and files on disk. The text of
 * page current_ lives in the active editor and reaches the page set only when switchPage stores
 * it. Text changes come back through markPageChanged, which marks the page unsaved unless a Guard
 * is set. Commands that load a document therefore set the text first and call setCurrentSaved
 * afterwards.
 */
#include "pages/PageCommands.h"

#include "core/CommandPairs.h"
#include "core/EditSurface.h"
#include "core/EditorCore.h"
#include "core/Prompts.h"
#include "pages/PageView.h"
#include "pages/TemplateMarkers.h"

#include <QFile>

namespace {
const QString kGuard = QStringLiteral("NO");
const QString kSaveComplete = QStringLiteral("Save complete.");

// The switch guard: while it is set, changes of the text mark nothing.
class Guard {
public:
    explicit Guard(EditSurface& e) : e_(e) { e_.setTag(kGuard); }
    // Guards must not be nested: this clears the tag instead of restoring it, so the inner one
    // would end the outer one too.
    ~Guard() { e_.setTag(QString()); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    EditSurface& e_;
};
}

// Both directories must end in '/', since file names are appended to them directly. The references
// are kept, so their objects must outlive this one.
PageCommands::PageCommands(EditorCore& core, PageView& view, Prompts& prompts,
                           RecentList& recentFiles, const QString& programDirectory,
                           const QString& workDirectory)
    : core_(core), view_(view), prompts_(prompts), recent_(recentFiles),
      programDirectory_(programDirectory), pages_(workDirectory)
{
}

// An active editor must be set before a command runs, since the pointer is turned into a reference
// here.
EditSurface& PageCommands::editor() const
{
    return *core_.activeEditor();
}

QString PageCommands::templatePath() const
{
    return programDirectory_ + QStringLiteral("tglm.std");
}

void PageCommands::showPageSize()
{
    // With PageEditor a line break counts as two: "a\nb" has length 3 in 2 blocks, so 3 + 2 - 1 =
    // 4 is shown.
    view_.setPageSize(editor().pageSize());
}

void PageCommands::markPageChanged()
{
    // The guard lives on the wrapping control, whichever control is active.
    if (core_.guardSurface() && core_.guardSurface()->tag() == kGuard)
        return;
    // Only the first change after a save flips the flag and the mark; later ones just clear the
    // status and refresh the size.
    if (pages_.saved(current_)) {
        pages_.setSaved(current_, false);
        view_.setUnsavedMark(true);
    }
    if (!view_.status().isEmpty())
        view_.setStatus(QString());
    showPageSize();
}

void PageCommands::setCurrentSaved()
{
    pages_.setSaved(current_, true);
    view_.setUnsavedMark(false);
}

void PageCommands::switchPage(int page)
{
    if (page < 1 || page > PageSet::kPageCount || page == current_)
        return;
    EditSurface& e = editor();
    // Stays set until the function returns, so neither setText below marks a page as changed.
    Guard guard(*core_.guardSurface());
    const int old = current_;
    // Caret, name and text are taken for the old page while the editor still holds it; once
    // emptied, store would find no text and remove the scratch file.
    pages_.setCaretPosition(old, e.selStart());
    pages_.setFileName(old, view_.fileNameBox());
    pages_.store(old, e);

    current_ = page;
    view_.showPageNumber(page);
    // Emptied first, so the page that was left is gone before the next one is read.
    e.setText(QString());
    e.setText(pages_.load(page));
    view_.setUnsavedMark(!pages_.saved(page));
    // The caret goes in after the text, because PageEditor clamps the position to the length it
    // has at that moment.
    e.setSelStart(pages_.caretPosition(page));
    view_.setStatus(QString());
    showPageSize();
    view_.setFileNameBox(pages_.fileName(page));
    core_.undoFiles().disable();
    e.setFocus();
}

// Asks whatever the page's state is; callers test saved first, so that a saved page raises no
// question.
bool PageCommands::confirmDiscard()
{
    return prompts_.confirm(
        QStringLiteral("Page not saved"),
        QStringLiteral("The current page has not been saved. Are you sure you want to continue?"));
}

void PageCommands::clearPage()
{
    if (!pages_.saved(current_) && !confirmDiscard())
        return;
    // Emptying an empty page is no change.
    if (editor().length() != 0)
        editor().setText(QString());
}

bool PageCommands::confirmUnsavedPages()
{
    return pages_.firstUnsaved() == 0 ||
           prompts_.confirm(QStringLiteral("Close Tagloom"),
                            QStringLiteral("One or more pages have not been saved. Are you "
                                           "sure you want to continue?"));
}

void PageCommands::clearAllPages()
{
    if (!confirmUnsavedPages())
        return;
    for (int page = 1; page <= PageSet::kPageCount; ++page)
        pages_.reset(page);
    QFile::remove(core_.undoFiles().undoPath());
    {
        // The guard also suppresses the size update that a change brings, hence the explicit calls
        // after this block.
        Guard guard(*core_.guardSurface());
        if (editor().length() != 0)
            editor().setText(QString());
        view_.setFileNameBox(QString());
    }
    setCurrentSaved();
    showPageSize();
}

void PageCommands::showDocument(const DecodedDocument& document)
{
    editor().setText(document.text);
    pages_.setFormat(current_, document.format);
}

void PageCommands::open()
{
    if (!pages_.saved(current_) && !confirmDiscard())
        return;
    const std::optional<QString> name = prompts_.openFileName();
    DecodedDocument document;
    // The read comes before the page is touched, so a cancelled dialog or a failed read leaves
    // text, name and format as they were.
    if (!name || !readDocument(*name, document)) {
        view_.setStatus(QStringLiteral("Did not open file"));
        return;
    }
    showDocument(document);
    view_.setFileNameBox(*name);
    setCurrentSaved();
    view_.setStatus(QString());
    addRecentFile();
}

void PageCommands::openRecent(int number)
{
    // Numbers count from 1, so 1 takes recent_[0]; a number outside the list or an empty slot does
    // nothing.
    if (number < 1 || number > int(recent_.size()))
        return;
    const QString name = recent_[number - 1];
    if (name.isEmpty())
        return;
    if (!pages_.saved(current_) && !confirmDiscard())
        return;
    DecodedDocument document;
    if (!readDocument(name, document)) {
        view_.setStatus(QStringLiteral("Error opening file"));
        return;
    }
    showDocument(document);
    view_.setFileNameBox(name);
    setCurrentSaved();
    addRecentFile();
}

bool PageCommands::writePage(const QString& name)
{
    if (name.isEmpty())
        return false;
    // The write gets a local copy, put back only on success, so a failed write leaves the page's
    // format unchanged.
    DocumentFormat format = pages_.format(current_);
    const bool ok = writeDocument(name, editor(), format);
    if (ok)
        pages_.setFormat(current_, format);
    return ok;
}

void PageCommands::save()
{
    // An empty page is not written, so a file already on disk keeps its content.
    if (editor().length() == 0)
        return;
    if (view_.fileNameBox().isEmpty()) {
        // Save as writes the page itself; a second write of the same text adds nothing.
        if (saveAs())
            return;
    }
    view_.setStatus(kSaveComplete);
    if (!writePage(view_.fileNameBox())) {
        view_.setStatus(QStringLiteral("Error occured in save."));
        return;
    }
    setCurrentSaved();
    addRecentFile();
}

bool PageCommands::saveAs()
{
    const std::optional<QString> name = prompts_.saveFileName();
    if (!name) {
        view_.setStatus(QStringLiteral("Error saving file."));
        return false;
    }
    view_.setFileNameBox(*name);
    view_.setStatus(kSaveComplete);
    if (!writePage(*name)) {
        view_.setStatus(QStringLiteral("Error saving file."));
        return false;
    }
    setCurrentSaved();
    addRecentFile();
    return true;
}

void PageCommands::addRecentFile()
{
    // The :: is needed, as the plain name would find this member function. When it returns false,
    // neither callback runs.
    if (!::addRecentFile(recent_, view_.fileNameBox()))
        return;
    if (recentChanged_)
        recentChanged_();
    if (saveSettings_)
        saveSettings_();
}

void PageCommands::saveAsTemplate()
{
    view_.setStatus(QStringLiteral("Page saved as Template."));
    DocumentFormat format = pages_.format(current_);
    if (!writeDocument(templatePath(), editor(), format)) {
        view_.setStatus(QStringLiteral("Error in save"));
        return;
    }
    setCurrentSaved();
}

void PageCommands::standardTemplate()
{
    if (!pages_.saved(current_) && !confirmDiscard())
        return;
    DecodedDocument document;
    if (!readDocument(templatePath(), document)) {
        view_.setStatus(QStringLiteral("Error : tglm.std not found"));
        return;
    }
    showDocument(document);
    // Without this, a later save would write the template's text over the file the page was named
    // for before.
    view_.setFileNameBox(QString());
    setCurrentSaved();

    // Each marker is replaced as an ordinary edit, so a stamped page is unsaved.
    const QList<TemplateMarker> markers = findTemplateMarkers(document.text);
    if (!markers.isEmpty()) {
        const QDateTime now = core_.now();
        const QString date = dateStamp(now);
        const QString time = timeStamp(now);
        EditSurface& e = editor();
        // Marker positions refer to the text before any replacement, so shift carries the growth
        // so far. With markers at 10 and 30 and a first stamp of 8 characters, shift becomes 3 and
        // the second marker is selected at 33. This relies on the markers coming in ascending
        // order.
        int shift = 0;
        for (const TemplateMarker& m : markers) {
            const QString& stamp = m.isDate ? date : time;
            e.setSelStart(m.position + shift);
            e.setSelLength(5);
            e.setSelText(stamp);
            shift += int(stamp.size()) - 5;
        }
    }
    editor().setSelStart(0);
}
