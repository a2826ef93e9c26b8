#pragma once

#include "core/screen/EditSurface.h"
#include "gui/editor/FindingMarks.h"
#include "gui/editor/WritingHelps.h"
#include "gui/editor/JoinKeys.h"
#include "gui/editor/LineNumbers.h"
#include "gui/editor/MatchingTags.h"
#include "gui/editor/PageChanges.h"
#include "gui/editor/PageColours.h"
#include "gui/editor/PageDrops.h"
#include "gui/editor/PageJoins.h"
#include "gui/editor/TypingHelps.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QSet>

#include <functional>
#include <list>
#include <optional>
#include <vector>

class QTextBlock;

// One of the main window's two page controls: textnoscroll wraps at the
// widget's width, textscroll scrolls sideways. This is the edit surface the
// program sees; each job behind it has a file of its own: the joins long
// lines are held in (PageJoins) and the keys at them (JoinKeys), the colours
// (PageColours) and their paint (ColouredPaint), drops and the clipboard's
// data (PageDrops), end tags closed and names completed as typed (TypingHelps).
//
// Every position, text and selection the control hands out is the page's
// own, without the joins.
class PageEditor : public QPlainTextEdit, public EditSurface {
    Q_OBJECT
public:
    // How long the caret rests before the frame of the tag it stands in is
    // sought: a keystroke never pays for the search, which may read
    // kPartnerReach characters.
    static constexpr int kMatchingPauseMs = 100;

    PageEditor(const QString& name, bool wrap, QWidget* parent);

    // A line longer than this is held as several pieces joined invisibly, so
    // that an edit lays out a piece, never the whole line.
    static constexpr int kLongLine = PageJoins::kLongLine;
    // The length of a piece where the control scrolls sideways; where it
    // wraps, a piece is as wide as the control.
    static constexpr int kPieceLength = PageJoins::kPieceLength;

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

    int find(const QString& what, int start, int end = -1, SearchOptions options = {}) override;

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

    // The findings of Check as I Type, underlined where they stand; the one
    // at a text position, or nullptr.
    void setFindings(const QList<Finding>& findings);
    // The writing helps in force (the Custom menu's switches).
    void setWritingHelps(const WritingHelps& helps);
    const WritingHelps& writingHelps() const { return helps_; }
    // The case and the custom tags' names completion puts in, read as it does.
    std::function<NameOptions()> nameOptions;
    const Finding* findingAt(int position) const { return marks_.at(position); }

    // The start or end tag the caret stands in and its partner (text
    // positions), framed on the page; none past kPartnerReach.
    std::optional<MatchingTags::Pair> matchingTags();
    // Edit > Go to Matching Tag: the caret to the partner's "<"; false when
    // there is none.
    bool goToMatchingTag();
    // The line numbers the gutter shows now (none while it is off).
    std::vector<LineNumbers::Shown> shownLineNumbers() const;
    // The finding under the pointer, where it last moved on the page.
    const Finding* findingUnderPointer() const;

    // Files dropped on the page are the window's to open, not text to insert.
    std::function<void(const QStringList&)> onFilesDropped;

    // Keys that belong to the window's commands, not to the text control
    // (Shift+Ins is "Break" here, not paste).
    void setCommandKeys(const QSet<int>& keys) { commandKeys_ = keys; }

    // The clipboard commands' cut, kept in the page's history as an edit.
    void cutSelection();

    // Where the caret is in the text: the end of the selection that moves.
    int caretPosition() const { return joins_.toText(cursor().position()); }
    // How many joins the page holds now, and where they stand in the text
    // (for tests).
    int joinCount() const { return joins_.size(); }
    std::vector<int> joinPlaces() const { return joins_.places(); }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void batchBegun() override;
    void batchEnded() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The gutter's room beside the text, and where the gutter stands.
    void placeLineNumbers();
    // The gutter drawn again, `always` or where its numbers have changed.
    void refreshGutter(bool always);
    // The caret moved: the gutter's line follows it at once, and its tag's
    // frame once it rests.
    void caretMoved();
    // The caret has rested: the frame of the tag it stands in is found.
    void findMatchingTags();
    void eraseMatchingFrame();
    // Replaces the selection by `text`, kept in the history as one step
    // that leaves `before` selected when undone.
    void writeSelection(const QString& text, const Selection& before);
    // A key as the control takes it, kept in the history.
    void pressKey(QKeyEvent* event);

    // The caret and selection: the widget's, or during a batch a private
    // cursor that reaches the widget when the batch ends.
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);
    // Runs `edit` on the cursor edits go through, and keeps what it did.
    void editCursor(const std::function<void(QTextCursor&)>& edit);
    // The page's text from `from` to `to` (text positions), in one pass.
    QString textBetween(int from, int to) const;
    // A change of the document's [from, from + removed) to `added`
    // characters, to be kept in the joins' books.
    void noteChange(int from, int removed, int added, bool exact);

    QSet<int> commandKeys_;
    QTextCursor batchCursor_;
    PageJoins joins_;
    JoinKeys keys_;
    PageDrops drops_;
    PageColours colours_;
    FindingMarks marks_;
    WritingHelps helps_;
    PageChanges changes_;
    MatchingTags matching_;
    QTimer matchingPause_;
    // A frame is on screen, to be taken away when the caret or text moves.
    bool matchingDrawn_ = false;
    LineNumbers* numbers_ = nullptr;
    int caretBlock_ = -1;  // where the gutter last drew the caret's line
    // The numbers the gutter was last asked to draw, and where.
    std::vector<LineNumbers::Shown> gutterShown_;
    TypingHelps typingHelps_;
    QPoint pointer_;
    // An edit of the page's own, whose bookkeeping is done where it is made.
    bool ownEdit_ = false;
    // The whole text being replaced (setText): no edit of the history's.
    bool loading_ = false;
    // The caret moving where the page's selection does not change.
    bool quiet_ = false;
    // Whether the contents changed in the batch under way, for when its edit
    // block closes: a block with no edit in it still reports a change of the text.
    bool closingBatch_ = false;
    bool batchChangedText_ = false;
    // The page's text gathered for forEachPiece(), kept until it changes.
    mutable std::list<QString> gathered_;
};
