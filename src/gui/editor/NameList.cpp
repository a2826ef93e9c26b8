#include "gui/editor/NameList.h"

#include <QScreen>
#include <QScrollBar>

namespace {

constexpr int kRowsShown = 8;

}  // namespace

NameList::NameList(QWidget* page)
    : QListWidget(page), page_(page)
{
    setObjectName(QStringLiteral("namelist"));
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
}

void NameList::showNames(const QStringList& names, const QRect& caret)
{
    // The page's palette, with the roles a list is drawn in.
    QPalette p = page_->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    p.setColor(QPalette::WindowText, p.color(QPalette::Text));
    setPalette(p);
    setFont(page_->font());
    clear();
    addItems(names);
    setCurrentRow(0);
    const int rows = std::min(int(names.size()), kRowsShown);
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height());
    const int width = sizeHintForColumn(0);
    const int frame = 2 * frameWidth();
    const int scroll = int(names.size()) > rows ? verticalScrollBar()->sizeHint().width() : 0;
    const QSize size(width + frame + scroll + 8, rows * rowHeight + frame);
    QPoint at = page_->mapToGlobal(caret.bottomLeft());
    if (const QScreen* screen = page_->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + size.height() > room.bottom())
            at.setY(page_->mapToGlobal(caret.topLeft()).y() - size.height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    }
    setGeometry(QRect(at, size));
    show();
}

QString NameList::chosen() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

void NameList::moveChoice(int rows)
{
    if (count() == 0)
        return;
    setCurrentRow(std::clamp(currentRow() + rows, 0, count() - 1));
}

int NameList::rowsShown() const
{
    return std::min(count(), kRowsShown);
}
