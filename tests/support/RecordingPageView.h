#pragma once

#include "core/screen/PageView.h"

#include <functional>

// The page widgets as plain values.
class RecordingPageView : public PageView {
public:
    void showPageNumber(int page) override { pageNumber = page; }
    void showFileName(const QString& name) override { fileName = name; }
    // The person types a name into the box.
    void typeFileName(const QString& name)
    {
        fileName = name;
        if (typed)
            typed(name);
    }
    void setUnsavedMark(bool on) override { unsavedMark = on; }
    using PageView::setStatus;
    void setStatus(const QString& text, const QString& reason) override
    {
        statusText = text;
        statusReason = reason;
    }
    QString status() const override { return statusText; }
    void setPageSize(qint64 size) override { pageSize = size; }

    int pageNumber = 1;
    QString fileName;
    bool unsavedMark = false;
    QString statusText;
    QString statusReason;  // said beside the text
    qint64 pageSize = -1;
    // Where typing in the box goes: the page commands' fileNameTyped.
    std::function<void(const QString&)> typed;
};
