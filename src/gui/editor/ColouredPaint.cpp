/*
 * Paints the visible text blocks of a plain text edit from top to bottom, then the empty ground
 * below the last one. The caller supplies the first block, the starting offset and the selections
 * in a ShownBlocks, and the colours are asked for block by block. For each block in the area,
 * selections and an overwrite caret become format ranges, the text is drawn with them, and a line
 * caret goes on top.
 */
#include "gui/editor/ColouredPaint.h"

#include "gui/editor/ColouredText.h"
#include "gui/editor/PageColours.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

void paintColoured(QPlainTextEdit& edit, QRect area, const ShownBlocks& shown, PageColours& colours)
{
    QPainter painter(edit.viewport());
    QPointF offset = shown.offset;
    const QRect view = edit.viewport()->rect();
    const QTextDocument* document = edit.document();
    const qreal widest = document->documentLayout()->documentSize().width();
    painter.setBrushOrigin(offset);
    // The right margin stays clear of selections that reach it.
    const int right = int(offset.x() + std::max(qreal(view.width()), widest) -
                          document->documentMargin() + edit.cursorWidth());
    // In a view 500 wide with narrower text, no scrolling, a margin of 4 and a caret of 1, the
    // limit is 0 + 500 - 4 + 1 = 497.
    area.setRight(std::min(area.right(), right));
    painter.setClipRect(area);
    const QAbstractTextDocumentLayout::PaintContext& context = shown.context;
    painter.setPen(context.palette.text().color());
    const bool caretShown =
        !edit.isReadOnly() || (edit.textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QTextBlock block = shown.first;
    for (; block.isValid(); block = block.next()) {
        // `offset` is the running origin of the current block: each pass moves it down by the
        // block's height, including passes that draw nothing.
        const QRectF r = shown.rectOf(block).translated(offset);
        if (!block.isVisible()) {
            offset.ry() += r.height();
            continue;
        }
        if (r.bottom() >= area.top() && r.top() <= area.bottom()) {
            QTextLayout* layout = block.layout();
            const int blpos = block.position();
            const int bllen = block.length();
            QList<QTextLayout::FormatRange> selections;
            for (const QAbstractTextDocumentLayout::Selection& range : context.selections) {
                // Positions become relative to the block. For a block at 20 with length 10, a
                // selection from 15 to 25 becomes -5 to 5 and is kept. One that ends at 20 gives 0
                // and is dropped, as is an empty one.
                const int selStart = range.cursor.selectionStart() - blpos;
                const int selEnd = range.cursor.selectionEnd() - blpos;
                if (selStart < bllen && selEnd > 0 && selEnd > selStart)
                    selections.push_back({selStart, selEnd - selStart, range.format});
            }
            const bool caretHere = caretShown && context.cursorPosition >= blpos &&
                                   context.cursorPosition < blpos + bllen;
            // The last position of a block is its separator, with no character to cover, so even
            // in overwrite mode the caret there is a line.
            bool caretAsBlock = caretHere && edit.overwriteMode() &&
                                context.cursorPosition != blpos + bllen - 1;
            if (caretAsBlock) {
                QTextCharFormat caret;
                caret.setForeground(edit.palette().base());
                caret.setBackground(edit.palette().text());
                selections.push_back({context.cursorPosition - blpos, 1, caret});
            }
            // While an input method is composing text in this block, the layout draws itself and
            // the page colours are not used.
            if (layout->preeditAreaText().isEmpty())
                drawColoured(painter, *layout, offset, colours.coloursOf(block), selections, area);
            else
                layout->draw(&painter, offset, selections, area);
            const bool preedit = !edit.isReadOnly() && context.cursorPosition < -1 &&
                                 !layout->preeditAreaText().isEmpty();
            if ((caretHere && !caretAsBlock) || preedit) {
                int at = context.cursorPosition;
                // Values below -1 encode a place within the composed text: -2 is its start and -5
                // is three further on. With that text at 7, -5 gives 7 - (-5 + 2) = 10.
                at = at < -1 ? layout->preeditAreaPosition() - (at + 2) : at - blpos;
                layout->drawCursor(&painter, offset, at, edit.cursorWidth());
            }
        }
        offset.ry() += r.height();
        // Leaving here keeps `block` valid, which tells the fill below that the document did not
        // end on screen.
        if (offset.y() > view.height())
            break;
    }
    QScrollBar* scroll = edit.verticalScrollBar();
    if (edit.backgroundVisible() && !block.isValid() && offset.y() <= area.bottom() &&
        (edit.centerOnScroll() || scroll->maximum() == scroll->minimum()))
        painter.fillRect(QRect(QPoint(area.left(), int(offset.y())), area.bottomRight()),
                         edit.palette().window());
}
