#pragma once

#include "core/EditSurface.h"

#include <QPlainTextEdit>
#include <QSet>

// One of the main window's two page controls: textnoscroll wraps at the
// widget's width, textscroll scrolls sideways.
class PageEditor : public QPlainTextEdit, public EditSurface {
    Q_OBJECT
public:
    PageEditor(const QString& name, bool wrap, QWidget* parent);

    // A line longer than this is held as several pieces joined invisibly, so
    // that an edit lays out a piece, never the whole line.
    static constexpr int kLongLine = 2048;
    // The length of a piece where the control scrolls sideways; where it
    // wraps, a piece is as wide as the control.
    static constexpr int kPieceLength = 160;

    QString text() const override;
    void setText(const QString& text) override;
    int length() const override;
    qint64 pageSize() const override;

    int selStart() const override;
    void setSelStart(int start) override;
    int selLength() const override;
    void setSelLength(int length) override;
    void select(int start, int length) override;
    QString selText() const override;
    void setSelText(const QString& text) override;

    int find(const QString& what, int start, int end = -1, int options = 0) override;

    void forEachPiece(const std::function<void(QStringView)>& piece) const override;

    void setFocus() override { QWidget::setFocus(Qt::OtherFocusReason); }
    void refresh() override { viewport()->update(); }

    // Keys that belong to the window's commands, not to the text control
    // (Shift+Ins is "Break" here, not paste).
    void setCommandKeys(const QSet<int>& keys) { commandKeys_ = keys; }

protected:
    bool event(QEvent* event) override;
    void batchBegun() override;
    void batchEnded() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The caret and selection: the widget's, or during a batch a private
    // cursor that reaches the widget when the batch ends.
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);
    int findAcrossLines(const QString& what, int start, int end, int options) const;

    QSet<int> commandKeys_;
    QTextCursor batchCursor_;
};
