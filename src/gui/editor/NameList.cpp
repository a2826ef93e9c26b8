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
    if (p != palette())
        setPalette(p);
    if (font() != page_->font())
        setFont(page_->font());
    // Each key typed in the name filters the list: it is built again only
    // when what it shows changed.
    if (names != shown_) {
        shown_ = names;
        setUpdatesEnabled(false);
        clear();
        addItems(names);
        setUpdatesEnabled(true);
        const QFontMetrics metrics = fontMetrics();
        width_ = 0;
        for (const QString& name : names)
            width_ = std::max(width_, metrics.horizontalAdvance(name));
    }
    setCurrentRow(0);
    const int rows = std::min(int(names.size()), kRowsShown);
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height());
    const int frame = 2 * frameWidth();
    const int scroll = int(names.size()) > rows ? verticalScrollBar()->sizeHint().width() : 0;
    const QSize size(width_ + frame + scroll + 4 * spacing() + 12, rows * rowHeight + frame);
    QPoint at = page_->mapToGlobal(caret.bottomLeft());
    if (const QScreen* screen = page_->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + size.height() > room.bottom())
            at.setY(page_->mapToGlobal(caret.topLeft()).y() - size.height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    }
    if (geometry() != QRect(at, size))
        setGeometry(QRect(at, size));
    if (!isVisible())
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
