#pragma once

#include "core/screen/EditSurface.h"
#include "core/text/JoinIndex.h"
#include "gui/editor/PageColours.h"

#include <QPlainTextEdit>
#include <QSet>

#include <functional>
#include <list>

class QTextBlock;

// One of the main window's two page controls: textnoscroll wraps at the
// widget's width, textscroll scrolls sideways.
//
// A line longer than kLongLine is held as several blocks ("pieces") joined by
// block breaks that are not part of the text, so that an edit lays out one
// piece, never the whole line. The block before each such join is marked, the
// joins' positions are indexed, and every position, text and selection the
// control hands out is the page's own, without them.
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

    // HTML colouring of the page (on at start).
    void setColouring(bool on) { colours_.setOn(on); }
    bool colouring() const { return colours_.on(); }
    // Whether colouring has nothing left to find when idle (for the benchmark).
    bool coloursSettled() const { return colours_.statesKnown(); }
    // The colours `block` is painted in now.
    QList<QTextLayout::FormatRange> coloursOf(const QTextBlock& block) { return colours_.coloursOf(block); }
    void refresh() override { viewport()->update(); }

    // Files dropped on the page are the window's to open, not text to insert.
    std::function<void(const QStringList&)> onFilesDropped;

    // Keys that belong to the window's commands, not to the text control
    // (Shift+Ins is "Break" here, not paste).
    void setCommandKeys(const QSet<int>& keys) { commandKeys_ = keys; }

    // Where the caret is in the text: the end of the selection that moves.
    int caretPosition() const { return toText(cursor().position()); }
    // How many joins the page holds now, and where they stand in the text
    // (for tests).
    int joinCount() const { return joins_.size(); }
    std::vector<int> joinPlaces() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void batchBegun() override;
    void batchEnded() override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool draggingFiles(const QDropEvent* event) const;

    // The caret and selection: the widget's, or during a batch a private
    // cursor that reaches the widget when the batch ends.
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);
    // Runs `edit` on the cursor edits go through, and keeps what it did.
    void editCursor(const std::function<void(QTextCursor&)>& edit);
     // The page's text in order, between the joins, as it lies in the document.
    void forEachRun(const std::function<void(QStringView)>& run) const;
    // Positions in the page text and in the document.
    int toText(int docPos) const;
    // Where a text position at a join lies: after it (the start of the next
    // piece) or before it (the end of the piece before).
    int toDoc(int textPos, bool afterJoin = true) const;
    // The document's text from..to with the joins left out.
    QString withoutJoins(const QString& docText, int from) const;
    // The page's text from `from` to `to` (text positions), in one pass.
    QString textBetween(int from, int to) const;

    // Bookkeeping for a change of [from, from + removed) to `added` characters
    // of the document: `exact` for our own edits, whose report covers the
    // edit and nothing more.
    void noteChange(int from, int removed, int added, bool exact);
    void shapeDue();
    void shapeLines(int from, int to);
    // Puts the block's line in shape; where the next block starts after it.
    int shapeBlock(const QTextBlock& block);
    // The blocks first..last, of one line, written again with joins where
    // cutPoints() puts them: for the whole line (none when it is not long),
    // in the pieces a long line is held in, or one piece per screen line.
    enum class Cut { WholeLine, Pieces, ScreenLines };
    int relay(const QTextBlock& first, const QTextBlock& last, Cut how);
    std::vector<int> cutPoints(QStringView line, bool screenLines) const;
    // Where the control wraps: the width of a character, the room on a
    // screen line, and how much of `text` goes on its first screen line.
    qreal advance(QChar c) const;
    qreal lineWidth() const;
    int firstLineEnd(QStringView text) const;
    // The block's end put where its screen line ends; `block` becomes the
    // block to look at next. True when a piece was written again.
    bool reflowStep(QTextBlock& block);
    // The pieces on screen, after the room for them changed.
    void reflowInView();
    void reflowWhenIdle();
    static bool hasLongLine(const QString& text);
    // Fills the empty document with `text`, its long lines held in pieces;
    // `joins` gets where the joins went.
    void insertWithJoins(const QString& text, std::vector<int>* joins);

    // The key handling that keeps joins out of the user's way; true when
    // the key was handled.
    bool keyAtJoin(QKeyEvent* event);
    // Home and End of a line held in pieces, where the control scrolls sideways.
    bool lineStartOrEnd(QKeyEvent* event);
    void stretchWordOverJoins(QTextCursor& cursor) const;
    bool joinAfter(const QTextBlock& block) const;
    bool joinBefore(const QTextBlock& block) const;

    QSet<int> commandKeys_;
    QTextCursor batchCursor_;
    JoinIndex joins_;
    // An edit of our own, whose bookkeeping is done where it is made.
    bool ownEdit_ = false;
    // Joins being made or dropped: the page's text is not changing.
    int quiet_ = 0;
    // Whether the contents changed in the batch under way, for when its edit
    // block closes: a block with no edit in it still reports a change of the text.
    bool closingBatch_ = false;
    bool batchChangedText_ = false;
    // A change by the toolkit itself waiting to be put in shape.
    int dueFrom_ = -1;
    int dueTo_ = -1;
    bool reflowDue_ = false;
    // The page's text gathered for forEachPiece(), kept until it changes.
    mutable std::list<QString> gathered_;
    // A change since the lines were last put in shape may have shortened one.
    bool maybeShorter_ = false;
    // Character widths in the control's font, filled as they are met.
    mutable std::vector<float> advances_;
    mutable qreal spaceAdvance_ = 0;
    mutable qreal tabAdvance_ = 0;
    mutable qreal widest_ = 0;
    mutable qreal margin_ = 0;
    PageColours colours_;
};
