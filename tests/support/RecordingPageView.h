#pragma once

#include "core/screen/PageView.h"

// The page widgets as plain values.
class RecordingPageView : public PageView {
public:
    void showPageNumber(int page) override { pageNumber = page; }
    QString fileNameBox() const override { return fileName; }
    void setFileNameBox(const QString& name) override { fileName = name; }
    void setUnsavedMark(bool on) override { unsavedMark = on; }
    void setStatus(const QString& text) override { statusText = text; }
    QString status() const override { return statusText; }
    void setPageSize(qint64 size) override { pageSize = size; }

    int pageNumber = 1;
    QString fileName;
    bool unsavedMark = false;
    QString statusText;
    qint64 pageSize = -1;
};
