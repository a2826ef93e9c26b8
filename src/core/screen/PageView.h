#pragma once

#include <QString>

// The widgets around the page that the page and file commands write: the page
// box, the file name box, the Save button's unsaved mark and the status panels.
class PageView {
public:
    virtual ~PageView() = default;
    virtual void showPageNumber(int page) = 0;
    // The page's file name. The box is the person's too: what they type there
    // reaches the page through PageCommands::fileNameTyped.
    virtual void showFileName(const QString& name) = 0;
    virtual void setUnsavedMark(bool on) = 0;
    // The message panel: `text` as the commands word it, and beside it the
    // reason, naming the file ("p.html: No space left on device").
    virtual void setStatus(const QString& text, const QString& reason) = 0;
    void setStatus(const QString& text) { setStatus(text, QString()); }
    // The text alone, without the reason.
    virtual QString status() const = 0;
    virtual void setPageSize(qint64 size) = 0;
};
