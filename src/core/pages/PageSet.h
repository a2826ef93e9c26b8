#pragma once

#include "core/io/FileStamp.h"
#include "core/io/HeldFile.h"
#include "core/pages/DocumentCodec.h"

#include <QString>

class EditSurface;
class FileNotices;

#include <array>
#include <functional>
#include <optional>

// What the editor keeps for each of its 100 pages besides the text of the page
// on screen; the other pages' texts wait in scratch files tmptg1.tlp..tmptg100.tlp,
// or in memory when the editor has no directory of its own to keep them in.
class PageSet {
public:
    static constexpr int kPageCount = 100;

    // An empty work directory keeps every page in memory.
    explicit PageSet(const QString& workDirectory);

    bool inMemory() const { return workDirectory_.isEmpty(); }
    // Where to say that a scratch file was someone else's and left alone.
    void setNotices(FileNotices* notices) { notices_ = notices; }
    // tmptg<page>.tlp, and that name in the work directory ("" in memory).
    static QString scratchName(int page);
    QString scratchPath(int page) const;

    // The page a number typed into the page box stands for, clamped to 1..100;
    // `current` when the box holds no number.
    static int pageFromBox(const QString& typed, int current);

    QString fileName(int page) const { return at(page).fileName; }
    void setFileName(int page, const QString& name) { at(page).fileName = name; }
    int caretPosition(int page) const { return at(page).caret; }
    void setCaretPosition(int page, int caret) { at(page).caret = caret; }
    bool saved(int page) const { return at(page).saved; }
    // Cleared with Clear Page, which keeps the file name, and neither opened
    // nor saved since: a Save would replace that file with another text.
    bool cleared(int page) const { return at(page).cleared; }
    void setCleared(int page, bool cleared) { at(page).cleared = cleared; }
    void setSaved(int page, bool saved) { at(page).saved = saved; }
    DocumentFormat format(int page) const { return at(page).format; }
    void setFormat(int page, const DocumentFormat& format) { at(page).format = format; }

    // The file the page was last read from or written to, as it was then.
    struct FileSeen {
        QString name;
        FileStamp stamp;
    };
    FileSeen fileSeen(int page) const { return at(page).seen; }
    void setFileSeen(int page, const QString& name, const FileStamp& stamp)
    {
        at(page).seen = {name, stamp};
    }

    // The first unsaved page, or 0 when every page is saved.
    int firstUnsaved() const;

    // A page left: its text goes to its scratch file, or the file goes for an
    // empty text. `changed`: the text is not what the page's scratch file holds.
    // A text that cannot be written is kept in memory, and the file written
    // last stays (older, but what a recovery would offer); `why` says why.
    bool store(int page, const EditSurface& editor, bool changed, FileResult* why = nullptr);
    // The page on screen, written to its scratch file so that a kill or a
    // crash does not lose it; the page stays on screen. False when it could
    // not be written (the file written last is left).
    bool keepShown(int page, const EditSurface& editor, FileResult* why = nullptr);
    // Pages whose text is only in memory are written again, and so are
    // scratch files removed under the editor, from the text it holds of them;
    // false when some still could not be.
    bool writeUnwritten(FileResult* why = nullptr);
    // The work directory moved: every page's text is written to the new one.
    bool moveTo(const QString& workDirectory, FileResult* why = nullptr);
    // The page's stored text ("" when it has none); fails when its scratch
    // file could not be read, which is not the same as nothing kept.
    FileResult load(int page, QString& text) const;
    // The page's stored text, to be shown: a copy in memory goes, as the page
    // on screen lives in the edit control. When its scratch file cannot be
    // read, the page shows empty and is said so: see keptUnread().
    QString takeForShowing(int page);
    // Whether the page stores any text.
    bool holdsText(int page) const;
    // Whether the page's text is held in memory, not in its scratch file.
    bool textInMemory(int page) const { return at(page).unwritten.has_value(); }
    // The page's scratch file could not be read: for the rest of the run it
    // is neither removed nor written over (a later start can offer it), and
    // the page is kept in memory.
    bool keptUnread(int page) const { return at(page).unread; }
    // Whether some page's scratch file could not be read, and stays.
    bool anyKeptUnread() const;
    // Takes a page's text from a scratch file left elsewhere: the file is
    // moved, or read into memory when the pages are kept in memory. False
    // when it cannot be: it stays where it is.
    bool adopt(int page, const QString& file);
    // Forgets the page's text and file name; saved, caret 0.
    void reset(int page);
    // The scratch files this editor wrote go, and the texts they held with
    // them; one that could not be read stays.
    void removeScratchFiles();

private:
    struct Page {
        QString fileName;
        int caret = 0;
        bool saved = true;
        DocumentFormat format;
        FileSeen seen;
        std::optional<QString> unwritten;  // text whose scratch write failed
        HeldFile scratch;  // the scratch file written last
        bool unread = false;  // see keptUnread()
        bool cleared = false;  // see cleared()
    };
    Page& at(int page) { return pages_[index(page)]; }
    const Page& at(int page) const { return pages_[index(page)]; }
    static int index(int page);
    // Writes the text to the page's scratch file, which the page then holds.
    bool write(int page, const std::function<FileResult(const QString&)>& writer, FileResult* why);
    // Writes what the page's held scratch file holds to its scratch path.
    bool writeHeld(int page, FileResult* why);
    // The page's scratch file could not be read: it stays as it is, the page
    // is kept in memory (empty, when it held nothing there), and the person
    // is told.
    void keepUnread(int page, const FileResult& why);
    // A scratch write failed: says so when a file not ours stands in the way.
    bool noteIfForeign(int page, const FileResult& why) const;

    QString workDirectory_;
    FileNotices* notices_ = nullptr;
    std::array<Page, kPageCount> pages_;
};
