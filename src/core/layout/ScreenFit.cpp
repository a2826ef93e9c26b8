#include "core/layout/ScreenFit.h"

#include <algorithm>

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
