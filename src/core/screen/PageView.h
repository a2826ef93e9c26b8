#pragma once

#include <QString>

// The widgets around the page that the page and file commands write: the page
// box, the file name box, the Save button's unsaved mark and the status panels.
class PageView {
public:
    virtual ~PageView() = default;
    virtual void showPageNumber(int page) = 0;
    // The file name box is the user's too: a typed name becomes the page's name.
    virtual QString fileNameBox() const = 0;
    virtual void setFileNameBox(const QString& name) = 0;
    virtual void setUnsavedMark(bool on) = 0;
    virtual void setStatus(const QString& text) = 0;
    virtual QString status() const = 0;
    virtual void setPageSize(qint64 size) = 0;
};
