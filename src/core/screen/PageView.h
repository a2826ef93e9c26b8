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
    virtual void setStatus(const QString& text) = 0;
    virtual QString status() const = 0;
    virtual void setPageSize(qint64 size) = 0;
};
