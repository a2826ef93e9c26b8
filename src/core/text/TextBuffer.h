#pragma once

#include "core/screen/EditSurface.h"

// A plain edit surface: a string with a caret and a selection, raising the same
// notifications as the window's edit controls. Used where no window exists.
class TextBuffer : public EditSurface {
public:
    explicit TextBuffer(const QString& text = QString());

    QString text() const override { return text_; }
    void setText(const QString& text) override;
    int length() const override { return int(text_.size()); }
    qint64 pageSize() const override { return text_.size() + text_.count(QLatin1Char('\n')); }
    void forEachPiece(const std::function<void(QStringView)>& piece) const override
    {
        piece(text_);
    }

    int selStart() const override { return selStart_; }
    void setSelStart(int start) override;
    int selLength() const override { return selLength_; }
    void setSelLength(int length) override;
    QString selText() const override;
    void setSelText(const QString& text) override;

    int find(const QString& what, int start, int end = -1, SearchOptions options = {}) override;

    void setFocus() override { ++focusCount_; }
    void refresh() override {}

    // How often setFocus() was called, for callers that must move the focus.
    int focusCount() const { return focusCount_; }

private:
    QString text_;
    int selStart_ = 0;
    int selLength_ = 0;
    int focusCount_ = 0;
};
