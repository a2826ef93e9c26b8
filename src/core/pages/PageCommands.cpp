/*
 * Carries out the commands that act on whole pages: open, save, clear, switch, undo, stamp a
 * template, and keep unsaved pages for recovery. The editor holds the shown page's text; pages_
 * holds the other texts and, by page number, names, formats, carets and flags, so a switch stores
 * one text before it loads the next. A file is decoded first, then put in the editor, then marked
 * saved. Saves go through writePage, which records the format and stamp of what was written. Two
 * flags tie these paths together: quiet_ mutes change tracking, and shownChanged_ says the shown
 * text still has to be kept.
 */
#include "core/pages/PageCommands.h"

#include "core/app/EditorCore.h"
#include "core/screen/Prompts.h"
#include "core/commands/CommandPairs.h"
#include "core/io/FileNotices.h"
#include "core/io/GuardedFiles.h"
#include "core/screen/PageView.h"
#include "core/pages/RecoverySteps.h"
#include "core/pages/WorkDirectory.h"
#include "core/pages/TemplateMarkers.h"
#include "core/screen/EditSurface.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

namespace {
const QString kSaveComplete = QStringLiteral("Save complete.");
const QString kDidNotOpen = QStringLiteral("Did not open file");

// Said once, on opening: the marks in the page stand for those bytes.
QString invalidBytesNote(const DecodedDocument& document)
{
    // Empty means nothing to tell: openFiles takes an empty status after a good open as "no note".
    if (document.invalidBytes == 0)
        return QString();
    return QStringLiteral("The file holds bytes that are not valid %1.")
        .arg(encodingTitle(document.format.encoding));
}

}

// The work directory is held both here, for the index path, and in pages_, for the texts. When it
// moves, both must be told, as checkWorkDirectory does.
PageCommands::PageCommands(EditorCore& core, PageView& view, Prompts& prompts,
                           RecentList& recentFiles, const QString& programDirectory,
                           const QString& workDirectory)
    : core_(core), view_(view), prompts_(prompts), recent_(recentFiles),
      programDirectory_(programDirectory), workDirectory_(workDirectory), pages_(workDirectory)
{
}

// Dereferenced without a check, so an active editor has to exist before any command runs.
EditSurface& PageCommands::editor() const
{
    return *core_.activeEditor();
}

// Joined without a separator: the program directory has to end in '/'.
QString PageCommands::templatePath() const
{
    return programDirectory_ + QStringLiteral("tglm.std");
}

void PageCommands::showPageSize()
{
    view_.setPageSize(editor().pageSize());
}

// Runs for changes to the shown text. Code that swaps the text without meaning an edit sets quiet_
// first; otherwise the page would count as unsaved.
void PageCommands::markPageChanged()
{
    if (quiet_)
        return;
    shownChanged_ = true;
    changed();
    // Only the first change after a save flips the flag and the mark; later ones find the page
    // unsaved already.
    if (pages_.saved(current_)) {
        pages_.setSaved(current_, false);
        view_.setUnsavedMark(true);
    }
    // Any edit wipes the last message, so a command that edits the page has to set its status
    // after the edits.
    if (!view_.status().isEmpty())
        view_.setStatus(QString());
    showPageSize();
}

// Marks the present point of the history as the saved one too, which lets stepHistory see when
// undo or redo comes back to it. Call it after the text and the history are in place.
void PageCommands::setCurrentSaved()
{
    pages_.setSaved(current_, true);
    core_.histories().current().markSaved();
    view_.setUnsavedMark(false);
    changed();
}

// Stores the page that is left, then loads the one asked for. A number out of range, or the page
// already shown, changes nothing, not even the status.
void PageCommands::switchPage(int page)
{
    if (page < 1 || page > PageSet::kPageCount || page == current_)
        return;
    EditSurface& e = editor();
    const QScopedValueRollback quiet(quiet_, true);
    const int old = current_;
    // Taken while the old text is still in the editor; replacing the text would lose it.
    pages_.setCaretPosition(old, e.selStart());
    // Comes before the store, so that the text goes to the folder this editor holds now.
    checkWorkDirectory();
    FileResult why;
    // Only a whole keep says that pages are kept again.
    if (!pages_.store(old, e, shownChanged_, &why) && !pages_.inMemory())
        kept(false, why);

    // Changed only after the store, which needs the old number, and before the new text arrives,
    // so that it is credited to the new page.
    current_ = page;
    core_.histories().setCurrent(page);
    view_.showPageNumber(page);
    // A page that a failed write left in memory is not on disk yet.
    const bool inMemory = pages_.textInMemory(page);
    // Emptied first, so the page that was left is gone before the next one is read.
    e.setText(QString());
    e.setText(pages_.takeForShowing(page));
    // A page whose text could not be read back is not the text its history
    // was made on.
    if (pages_.keptUnread(page))
        core_.histories().clear(page, false);
    view_.setUnsavedMark(!pages_.saved(page));
    e.setSelStart(pages_.caretPosition(page));
    view_.setStatus(QString());
    showPageSize();
    view_.showFileName(pages_.fileName(page));
    core_.undoFiles().disable();
    // A text held only in memory still has to reach the disk, so the next keep must write it; one
    // read from its file needs no writing until it is edited.
    shownChanged_ = inMemory;
    e.setFocus();
    changed();
}

// For names the program sets. Unlike fileNameTyped it does not call changed() itself.
void PageCommands::setFileName(const QString& name)
{
    pages_.setFileName(current_, name);
    view_.showFileName(name);
}

void PageCommands::fileNameTyped(const QString& name)
{
    // The box shows what the program set too: only a new name is news.
    if (name == fileName())
        return;
    pages_.setFileName(current_, name);
    changed();
}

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
    // The name stays: the first Save onto it asks first.
    pages_.setCleared(current_, true);
    // Emptying an empty page is no change.
    EditSurface& e = editor();
    // The edit recorded below replaces the whole text from offset 0 with nothing. It is recorded
    // before setText, because it reads the old text and selection from the editor.
    if (e.length() != 0) {
        // An edit like any other, which Undo Edit takes back.
        if (core_.histories().recording())
            core_.histories().record({0, e.text(), QString(), e.selection(), {}, ChangeKind::Edit});
        e.setText(QString());
    }
}

void PageCommands::undoEdit()
{
    stepHistory(true);
}

void PageCommands::redoEdit()
{
    stepHistory(false);
}

// Both directions share this. When the history has no step to take, nothing is touched, the focus
// included.
void PageCommands::stepHistory(bool back)
{
    PageHistories& h = core_.histories();
    if (!(back ? h.undo(editor()) : h.redo(editor())))
        return;
    // Back at the saved text, the page counts as saved again: save, type a word, undo it, and the
    // unsaved mark goes. The cleared flag goes too, as the page again holds what its name stands
    // for, and save need not ask before replacing the file.
    if (h.current().atSaved()) {
        pages_.setCleared(current_, false);
        setCurrentSaved();
    }
    editor().setFocus();
}

// With no unsaved page the question is skipped and the answer is yes.
bool PageCommands::confirmUnsavedPages()
{
    return pages_.firstUnsaved() == 0 ||
           prompts_.confirm(QStringLiteral("Close Tagloom"),
                            QStringLiteral("One or more pages have not been saved. Are you "
                                           "sure you want to continue?"));
}

// One question covers all the pages; after it, texts, names and both kinds of undo are gone for
// good.
void PageCommands::clearAllPages()
{
    if (!confirmUnsavedPages())
        return;
    for (int page = 1; page <= PageSet::kPageCount; ++page)
        pages_.reset(page);
    core_.histories().clearAll();
    core_.undoFiles().forget();
    {
        // Muted, or emptying the editor would mark the page just reset as changed.
        const QScopedValueRollback quiet(quiet_, true);
        if (editor().length() != 0)
            editor().setText(QString());
        view_.showFileName(QString());
    }
    shownChanged_ = false;
    setCurrentSaved();
    showPageSize();
}

// Puts a decoded document on the shown page. It leaves the name, the file stamp and the saved flag
// to the caller; setText is not muted here, so each caller finishes with setCurrentSaved.
void PageCommands::showDocument(const DecodedDocument& document)
{
    editor().setText(document.text);
    pages_.setFormat(current_, document.format);
    pages_.setCleared(current_, false);
    // Undo would bring back the page as it was before this document, under its name.
    core_.undoFiles().disable();
    // And so would the edit history: the document starts a new one.
    core_.histories().clear(current_, true);
}

void PageCommands::open()
{
    if (!pages_.saved(current_) && !confirmDiscard())
        return;
    const std::optional<QString> name = prompts_.openFileName();
    if (!name) {
        view_.setStatus(kDidNotOpen);
        return;
    }
    if (const FileResult read = openDocument(*name); !read.ok())
        view_.setStatus(kDidNotOpen, read.about(*name));
}

// Reads into a local document first, so a failed read leaves the page, its name and its history as
// they were. The name is set before addRecentFile, which takes it from the page. The stamp is that
// of the file as read, for changedElsewhere to compare with later.
FileResult PageCommands::openDocument(const QString& name)
{
    DecodedDocument document;
    const FileResult read = readDocument(name, document);
    if (!read.ok())
        return read;
    showDocument(document);
    setFileName(name);
    pages_.setFileSeen(current_, name, document.stamp);
    setCurrentSaved();
    view_.setStatus(invalidBytesNote(document));
    addRecentFile();
    return read;
}

// Opens the first file on the shown page and the others on free pages after it. False means only
// that the person chose to keep the unsaved page; files that fail to open are reported in the
// status and still give true.
bool PageCommands::openFiles(const QStringList& names)
{
    if (names.isEmpty())
        return true;
    if (!pages_.saved(current_) && !confirmDiscard())
        return false;
    const int first = current_;
    QList<int> targets{first};
    // Walks once round the other pages, wrapping at the end: from the last page, step 1 gives page
    // 1. It stops once each name has a page, so there are never more targets than names and
    // names[i] below stays in range.
    for (int step = 1; step < PageSet::kPageCount && targets.size() < names.size(); ++step) {
        const int page = (first - 1 + step) % PageSet::kPageCount + 1;
        if (pageIsFree(page))
            targets.append(page);
    }
    QStringList failed;
    QStringList why;
    QStringList notes;  // what a file opened had to say of itself
    // Each file opened would save the settings through addRecentFile. While this is set it only
    // notes that a save is due, and one save follows the loop.
    holdSettings_ = true;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        switchPage(targets[i]);
        if (const FileResult read = openDocument(names[i]); !read.ok()) {
            failed.append(QFileInfo(names[i]).fileName());
            why.append(read.about(names[i]));
        } else if (const QString note = view_.status(); !note.isEmpty()) {
            notes.append(names.size() == 1 ? note
                                           : QFileInfo(names[i]).fileName() + QStringLiteral(": ") + note);
        }
    }
    holdSettings_ = false;
    // The exchange stands first so that the flag is cleared even when there is no callback to run.
    if (std::exchange(settingsDue_, false) && saveSettings_)
        saveSettings_();
    // Switching clears the status, so the report is put together and shown only after this.
    switchPage(first);

    QStringList report;
    if (names.size() == 1 && !failed.isEmpty())
        report.append(kDidNotOpen);
    else if (!failed.isEmpty())
        report.append(kDidNotOpen + QStringLiteral(": ") + failed.join(QStringLiteral(", ")) +
                      QLatin1Char('.'));
    // With 5 names and 3 targets, 2 files are left out; the names at the end of the list are the
    // ones dropped.
    if (const qsizetype leftOut = names.size() - targets.size(); leftOut > 0)
        report.append(QStringLiteral("%1 %2 left out: all %3 pages are in use.")
                          .arg(leftOut)
                          .arg(leftOut == 1 ? QStringLiteral("file") : QStringLiteral("files"))
                          .arg(PageSet::kPageCount));
    report.append(notes);
    // The first few files say why; the panel is one line.
    constexpr qsizetype kReasons = 3;
    QString reasons = why.mid(0, kReasons).join(QStringLiteral("; "));
    // With 5 failures the first three reasons are shown, followed by "; 2 more".
    if (why.size() > kReasons)
        reasons += QStringLiteral("; %1 more").arg(why.size() - kReasons);
    view_.setStatus(report.join(QLatin1Char(' ')), reasons);
    return true;
}

// Numbers count from 1, as in a menu, while the list counts from 0. An empty entry is passed over
// without a message.
void PageCommands::openRecent(int number)
{
    if (number < 1 || number > int(recent_.size()))
        return;
    const QString name = recent_[number - 1];
    if (name.isEmpty())
        return;
    if (!pages_.saved(current_) && !confirmDiscard())
        return;
    DecodedDocument document;
    if (const FileResult read = readDocument(name, document); !read.ok()) {
        view_.setStatus(QStringLiteral("Error opening file"), read.about(name));
        return;
    }
    showDocument(document);
    setFileName(name);
    pages_.setFileSeen(current_, name, document.stamp);
    setCurrentSaved();
    if (document.invalidBytes > 0)
        view_.setStatus(invalidBytesNote(document));
    addRecentFile();
}

// Writes the shown page to `name` and, on success, stores the format and stamp written. Marking
// the page saved is left to the caller.
FileResult PageCommands::writePage(const QString& name)
{
    // A Save as that was cancelled leaves save() with no name: it gets the answer for a missing
    // file, and nothing is written.
    if (name.isEmpty())
        return FileResult::fromErrno(ENOENT);
    // A copy, since writing may change the line endings it holds; pages_ gets it only once the
    // file is written.
    DocumentFormat format = pages_.format(current_);
    QString keptCopy;
    qsizetype unheldAt = -1;
    FileResult written = writeDocument(name, editor(), format, &keptCopy, &unheldAt);
    if (written.kind() == FileResult::Kind::Unheld) {
        // The file never changes its encoding unasked.
        if (prompts_.yesNoCancel(
                QStringLiteral("Save"),
                QStringLiteral("This page's encoding (%1) cannot hold some characters in a "
                               "script, a style or a comment. Save it in UTF-8 and change its "
                               "charset declaration?")
                    .arg(encodingTitle(format.encoding))) != Prompts::Answer::Yes) {
            // Nothing was written. The caret goes to the first character that cannot be held, so
            // that the person sees what stands in the way.
            editor().select(int(unheldAt), 0);
            editor().setFocus();
            return written;
        }
        // The declaration is changed in the page before the second write, so that the file names
        // the encoding it is written in.
        makeEdits(utf8DeclarationEdits(editor().text()));
        // The edits cleared what the save had said.
        view_.setStatus(kSaveComplete);
        format.encoding = TextEncoding::Utf8;
        written = writeDocument(name, editor(), format, &keptCopy);
    }
    if (!written.ok()) {
        // Written in place and not put back: the old text is in that copy alone.
        if (!keptCopy.isEmpty() && notices_)
            notices_->say(QStringLiteral("%1 could not be written whole: its old text is kept in %2.")
                              .arg(QFileInfo(name).fileName(), keptCopy));
        return written;
    }
    pages_.setFormat(current_, format);
    // Stamped after the write, or the next save would take this one for a change by another
    // program.
    pages_.setFileSeen(current_, name, stampOf(name));
    return written;
}

// Compares only when a stamp was taken under this same name. A page given another name has nothing
// to compare with, and the answer is no.
bool PageCommands::changedElsewhere(const QString& name) const
{
    const PageSet::FileSeen seen = pages_.fileSeen(current_);
    if (seen.name != name || !seen.stamp.exists())
        return false;
    // A file removed since holds nothing that writing it again would lose.
    const FileStamp now = stampOf(name);
    return now.exists() && now != seen.stamp;
}

// An empty page is never written. Up to two questions can stop the save before the file is
// touched: one for a cleared page whose file exists, one for a file changed since it was last read
// or written.
void PageCommands::save()
{
    if (editor().length() == 0)
        return;
    if (fileName().isEmpty()) {
        // Save as writes the page itself; a second write of the same text adds nothing.
        if (saveAs())
            return;
    }
    // A cleared page keeps the name of what it held, which a person may take
    // for a new page's: the file there is not replaced unasked.
    if (pages_.cleared(current_) && stampOf(fileName()).exists() &&
        !prompts_.confirm(QStringLiteral("Save"),
                          QStringLiteral("Replace %1 with this page?")
                              .arg(QFileInfo(fileName()).fileName()),
                          Prompts::Default::Cancel))
        return;
    if (changedElsewhere(fileName()) &&
        !prompts_.confirm(QStringLiteral("File changed"),
                          QStringLiteral("The file has been changed by another program. "
                                         "Overwrite it?")))
        return;
    view_.setStatus(kSaveComplete);
    if (const FileResult written = writePage(fileName()); !written.ok()) {
        view_.setStatus(QStringLiteral("Error occured in save."), written.about(fileName()));
        return;
    }
    pages_.setCleared(current_, false);
    setCurrentSaved();
    addRecentFile();
}

// True only when the file was written. The chosen name stays on the page even when the write
// fails, so a later save tries the same file.
bool PageCommands::saveAs()
{
    const std::optional<QString> name = prompts_.saveFileName();
    if (!name) {
        view_.setStatus(QStringLiteral("Error saving file."));
        return false;
    }
    setFileName(*name);
    view_.setStatus(kSaveComplete);
    if (const FileResult written = writePage(*name); !written.ok()) {
        view_.setStatus(QStringLiteral("Error saving file."), written.about(*name));
        return false;
    }
    pages_.setCleared(current_, false);
    setCurrentSaved();
    addRecentFile();
    return true;
}

// Goes by the page's present name, so the name has to be set first. When the list function answers
// false, neither callback runs.
void PageCommands::addRecentFile()
{
    if (!::addRecentFile(recent_, fileName()))
        return;
    if (recentChanged_)
        recentChanged_();
    if (holdSettings_)
        settingsDue_ = true;
    else if (saveSettings_)
        saveSettings_();
}

// The file is looked up last, only when the page is saved and its stamp belongs to its present
// name.
bool PageCommands::showsFileAsOnDisk() const
{
    const QString name = fileName();
    const PageSet::FileSeen seen = pages_.fileSeen(current_);
    return pages_.saved(current_) && !name.isEmpty() && seen.name == name &&
           seen.stamp.exists() && stampOf(name) == seen.stamp;
}

// Works on a copy of the format and leaves the page's name, stamp and stored format alone: the
// template is a file apart from the page's own.
void PageCommands::saveAsTemplate()
{
    view_.setStatus(QStringLiteral("Page saved as Template."));
    DocumentFormat format = pages_.format(current_);
    if (const FileResult written = writeOwnDocument(templatePath(), editor(), format);
        !written.ok()) {
        view_.setStatus(QStringLiteral("Error in save"), written.about(templatePath()));
        noteIfForeign(notices_, written, templatePath(), QStringLiteral("no template saved"));
        return;
    }
    setCurrentSaved();
}

// Applies the edits in the order given, without adjusting offsets: each `at` has to be right for
// the text as the edits before it left it. Edits listed from the end of the text backwards meet
// this.
void PageCommands::makeEdits(const std::vector<TextEdit>& edits)
{
    core_.beginEditGroup();
    for (const TextEdit& edit : edits) {
        editor().select(int(edit.at), int(edit.removed));
        editor().setSelText(edit.inserted);
    }
    core_.endEditGroup();
}

// Reads the file again, not the page, so unsaved edits are lost; hence the question. The name
// stays, and only the text, format and stamp are replaced.
void PageCommands::reopenWithEncoding(TextEncoding encoding)
{
    const QString name = fileName();
    if (name.isEmpty()) {
        view_.setStatus(kDidNotOpen, QStringLiteral("the page has no file to read again"));
        return;
    }
    if (!pages_.saved(current_) && !confirmDiscard())
        return;
    DecodedDocument document;
    if (const FileResult read = readDocumentAs(name, encoding, document); !read.ok()) {
        view_.setStatus(QStringLiteral("Error opening file"), read.about(name));
        return;
    }
    showDocument(document);
    pages_.setFileSeen(current_, name, document.stamp);
    setCurrentSaved();
    view_.setStatus(invalidBytesNote(document));
}

void PageCommands::saveWithEncoding(TextEncoding encoding)
{
    // Made as edits, so that the page shows what its file will say.
    makeEdits(declarationEdits(editor().text(), encoding));
    // Stored before save(), because writePage takes the encoding from pages_. Should the encoding
    // not hold the text, writePage offers UTF-8 as in any save.
    DocumentFormat format = pages_.format(current_);
    format.encoding = encoding;
    pages_.setFormat(current_, format);
    save();
}

void PageCommands::standardTemplate()
{
    if (!pages_.saved(current_) && !confirmDiscard())
        return;
    DecodedDocument document;
    if (const FileResult read = readOwnDocument(templatePath(), document); !read.ok()) {
        view_.setStatus(QStringLiteral("Error : tglm.std not found"), read.about(templatePath()));
        noteIfForeign(notices_, read, templatePath(), QStringLiteral("no template used"));
        return;
    }
    showDocument(document);
    // With no name and no stamp, the first save asks for a file name and cannot write over the
    // template.
    setFileName(QString());
    pages_.setFileSeen(current_, QString(), FileStamp());
    setCurrentSaved();

    // Each marker is replaced as an ordinary edit, so a stamped page is unsaved.
    const QList<TemplateMarker> markers = findTemplateMarkers(document.text);
    if (!markers.isEmpty()) {
        const QDateTime now = core_.now();
        const QString date = dateStamp(now);
        const QString time = timeStamp(now);
        EditSurface& e = editor();
        // Positions were found in the unstamped text, and each stamp moves what follows it. A
        // 10-character stamp over a 5-character marker adds 5, so a marker found at 40 is selected
        // at 45. This relies on the markers coming in ascending order.
        int shift = 0;
        for (const TemplateMarker& m : markers) {
            const QString& stamp = m.isDate ? date : time;
            e.setSelStart(m.position + shift);
            e.setSelLength(5);
            e.setSelText(stamp);
            shift += int(stamp.size()) - 5;
        }
        // The stamped page is where its history starts, unsaved.
        core_.histories().clear(current_, false);
    }
    editor().setSelStart(0);
}

// Called before pages are stored or kept, so that they are written to a folder this editor still
// holds. Without a work directory object there is nothing to check.
void PageCommands::checkWorkDirectory()
{
    if (!work_)
        return;
    switch (work_->check()) {
    case WorkDirectory::Check::Held:
    case WorkDirectory::Check::Lost:
        return;
    case WorkDirectory::Check::PutBack:
        if (notices_)
            notices_->once(QStringLiteral("lock back"),
                           QStringLiteral("tglm.lock was removed while this editor ran: it is "
                                          "back, and no other editor takes these pages."));
        return;
    case WorkDirectory::Check::FolderMadeAnew:
        // The scratch files went with the folder: written again at the next keep.
        if (notices_)
            notices_->once(QStringLiteral("folder back"),
                           QStringLiteral("The folder of this editor's pages was removed while it "
                                          "ran: the pages are written to it again."));
        // Makes the next keep write the shown text even if it was not edited since the last one.
        shownChanged_ = true;
        return;
    case WorkDirectory::Check::Moved:
        break;
    }
    // The path used for the index, the pages and the undo files move together; one left behind
    // would go on using a folder that another editor holds.
    workDirectory_ = work_->path();
    pages_.moveTo(workDirectory_);
    core_.undoFiles().moveTo(workDirectory_);
    shownChanged_ = true;
    if (notices_)
        notices_->say(QStringLiteral("Another editor took this editor's folder while it ran: "
                                     "its pages are kept in %1 now.")
                          .arg(QDir(workDirectory_).dirName()));
}

// Speaks only when the state turns. Three failed keeps in a row give one message, and the first
// good one after them gives "again".
void PageCommands::kept(bool ok, const FileResult& why)
{
    // Nothing said why (a file of someone else's in the way has said so
    // itself, and concerns one page).
    if (!ok && why.ok())
        return;
    if (ok == !keepFailing_)
        return;
    keepFailing_ = !ok;
    if (!notices_)
        return;
    notices_->say(ok ? QStringLiteral("Pages are kept for recovery again.")
                     : QStringLiteral("Pages can no longer be kept for recovery: %1. They are "
                                      "safe while the editor runs.")
                           .arg(why.text()));
}

// Writes the texts first and the index that names them last. True means that all of it reached the
// disk; pages held in memory give false at once.
bool PageCommands::keepForRecovery()
{
    if (pages_.inMemory())
        return false;
    checkWorkDirectory();
    FileResult why;
    bool ok = pages_.writeUnwritten(&why);
    if (shownChanged_) {
        // The flag drops only when the text was written, so a failed page is tried again at the
        // next keep.
        if (pages_.keepShown(current_, editor(), &why))
            shownChanged_ = false;
        else
            ok = false;
    }
    const QString indexPath = pageIndexPath(workDirectory_);
    if (const FileResult written = writePageIndex(indexPath, index()); !written.ok()) {
        // When the index belongs to someone else, the notice has been given and `why` is left
        // alone, so kept() does not report it a second time.
        if (!noteIfForeign(notices_, written, indexPath,
                           QStringLiteral("recovery without page names")))
            why = written;
        ok = false;
    }
    kept(ok, why);
    return ok;
}

PageIndex PageCommands::index() const
{
    PageIndex index;
    index.current = current_;
    for (int page = 1; page <= PageSet::kPageCount; ++page) {
        if (pages_.saved(page))
            continue;
        // The shown page's caret is read from the editor, since the stored one dates from the last
        // switch. While pages are being adopted the editor still shows the old text, and the
        // record's caret is the right one.
        const bool shown = page == current_ && !shownFromRecords_;
        PageRecord r;
        r.page = page;
        r.caret = shown ? editor().selStart() : pages_.caretPosition(page);
        r.fileName = pages_.fileName(page);
        r.format = pages_.format(page);
        r.seen = pages_.fileSeen(page);
        index.unsaved.append(r);
    }
    return index;
}

// The shown page's text in the editor is not touched; only what was kept on disk goes.
void PageCommands::removeKeptPages()
{
    if (pages_.inMemory())
        return;
    pages_.removeScratchFiles();
    // An index at a place another editor holds now is that editor's.
    if (!work_ || work_->stillHeld())
        removeOwnFile(pageIndexPath(workDirectory_));
    core_.undoFiles().forget();
}

// Free means saved, without text and without a name. The shown page is judged by the editor, which
// holds its text; the others by what pages_ holds.
bool PageCommands::pageIsFree(int page) const
{
    if (!pages_.saved(page))
        return false;
    if (page == current_)
        return editor().length() == 0 && pages_.fileName(page).isEmpty();
    return !pages_.holdsText(page) && pages_.fileName(page).isEmpty();
}

// Takes over pages left by another session and returns the numbers of those whose text arrived.
// The caller picks free pages, as names, carets and formats are overwritten here without a
// question.
QList<int> PageCommands::adoptPages(const QList<Adoption>& adoptions)
{
    QList<int> back;
    if (adoptions.isEmpty())
        return back;
    bool shown = false;
    for (const Adoption& a : adoptions) {
        const PageRecord& r = a.record;
        pages_.setFileName(a.page, r.fileName);
        pages_.setCaretPosition(a.page, r.caret);
        pages_.setFormat(a.page, r.format);
        pages_.setFileSeen(a.page, r.seen.name, r.seen.stamp);
        pages_.setSaved(a.page, false);
        // Brought back unsaved: no text of its history is the saved one.
        core_.histories().clear(a.page, false);
        shown = shown || a.page == current_;
    }
    // First the index: a kill before the files have moved finds it naming
    // pages with no text here, and their text where it was.
    shownFromRecords_ = shown;
    if (!pages_.inMemory()) {
        // Without it the texts still move: they matter more than their names.
        writePageIndex(pageIndexPath(workDirectory_), index());
        recoveryStep();
    }
    for (const Adoption& a : adoptions) {
        if (pages_.adopt(a.page, a.file)) {
            back.append(a.page);
        } else {
            // Its text did not come, so the name and unsaved flag set above are taken back and the
            // page is free again.
            pages_.reset(a.page);
        }
        recoveryStep();
    }
    shownFromRecords_ = false;
    if (shown && back.contains(current_)) {
        EditSurface& e = editor();
        {
            // Muted, because this text is already kept: loading it is no edit.
            const QScopedValueRollback quiet(quiet_, true);
            e.setText(pages_.takeForShowing(current_));
            e.setSelStart(pages_.caretPosition(current_));
            view_.showFileName(pages_.fileName(current_));
        }
        view_.setUnsavedMark(true);
        showPageSize();
        // An adopted file already lies in the work directory and needs no new write; a text held
        // in memory still counts as changed, so the next switch stores it.
        shownChanged_ = pages_.inMemory();
    }
    changed();
    return back;
}
