#include "core/layout/ScreenFit.h"

#include <algorithm>
#include <optional>

namespace {

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// One axis of [start, start + room): the size no larger than the room and
// never below `least`, then the window moved inside. Moving first and
// shrinking after comes to the same; a window grown to its least size must be
// moved as grown.
void fit(int& at, int& size, int start, int room, int least)
{
    size = std::max(std::min(size, room), least);
    if (at + size > start + room)
        at = start + room - size;
    at = std::max(at, start);
}

}  // namespace

QRect fitOnScreen(const QRect& wanted, const QList<QRect>& available, const QSize& minimum)
{
    if (available.isEmpty())
        return QRect(wanted.topLeft(), wanted.size().expandedTo(minimum));
    QRect area = available.first();
    qint64 most = 0;
    for (const QRect& a : available) {
        const qint64 o = overlap(a, wanted);
        if (o > most) {
            most = o;
            area = a;
        }
    }
    int x = wanted.x();
    int y = wanted.y();
    int width = std::max(wanted.width(), 0);
    int height = std::max(wanted.height(), 0);
    fit(x, width, area.x(), area.width(), minimum.width());
    fit(y, height, area.y(), area.height(), minimum.height());
    return QRect(x, y, width, height);
}

namespace {

// The first place down from `top` in the column at `left` that overlaps no
// taken window, inside `area`; none when the column has no such place.
std::optional<QPoint> freeInColumn(int left, int top, const QSize& size, const QRect& area,
                                   const QList<QRect>& taken)
{
    QRect at(QPoint(left, top), size);
    while (at.bottom() <= area.bottom()) {
        auto hit = std::find_if(taken.begin(), taken.end(),
                                [&](const QRect& t) { return t.intersects(at); });
        if (hit == taken.end())
            return at.topLeft();
        at.moveTop(hit->bottom() + 1);
    }
    return std::nullopt;
}

}  // namespace

QPoint placeToolWindow(const QSize& size, const QRect& owner, const QRect& keepClear,
                       const QRect& pageArea, const QRect& available,
                       const QList<QRect>& taken)
{
    const int top = std::max(owner.top(), available.top());
    if (owner.right() + size.width() <= available.right()) {
        if (auto free = freeInColumn(owner.right() + 1, top, size, available, taken))
            return *free;
    }
    if (owner.left() - size.width() >= available.left()) {
        if (auto free = freeInColumn(owner.left() - size.width(), top, size, available, taken))
            return *free;
    }
    // Over the page: its top right corner, below the commands.
    const QRect page = pageArea.isEmpty() ? owner : pageArea;
    int left = std::min(page.right(), available.right()) - size.width() + 1;
    left = std::max(left, available.left());
    int below = std::max({page.top(), keepClear.isEmpty() ? page.top() : keepClear.bottom() + 1,
                          available.top()});
    if (below + size.height() - 1 > available.bottom())
        below = std::max(available.bottom() - size.height() + 1, available.top());
    // Column by column to the left of the windows in the way, while the page
    // goes on.
    for (int x = left; x >= std::max(page.left(), available.left());) {
        if (auto free = freeInColumn(x, below, size, available, taken))
            return *free;
        const QRect column(QPoint(x, below), QSize(size.width(), available.bottom() - below + 1));
        int next = x;
        for (const QRect& t : taken) {
            if (t.intersects(column))
                next = std::min(next, t.left() - size.width());
        }
        if (next >= x)
            break;
        x = next;
    }
    return QPoint(left, below);
}
