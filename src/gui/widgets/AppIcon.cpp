/*
 * Paints the icon in code at whatever pixel size is asked for. appIcon() paints it anew for four
 * sizes instead of stretching one bitmap, which keeps lines crisp.
 */
#include "gui/widgets/AppIcon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap appIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap starts with undefined contents, so the area around the sheet has to be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn on a 32 by 32 grid, pen widths included: at size 48 the scale is
    // 1.5, and x = 5 lands on 7.5.
    const qreal s = size / 32.0;
    p.scale(s, s);

    // A sheet with a folded corner.
    QPainterPath sheet;
    sheet.moveTo(5, 2);
    sheet.lineTo(21, 2);
    sheet.lineTo(27, 8);
    sheet.lineTo(27, 30);
    sheet.lineTo(5, 30);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(255, 250, 220));
    p.drawPath(sheet);
    p.setBrush(QColor(220, 210, 170));
    p.drawPolygon(QPolygonF({QPointF(21, 2), QPointF(21, 8), QPointF(27, 8)}));

    // "<>" in the middle of the sheet.
    p.setPen(QPen(QColor(0, 0, 160), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(14, 12), QPointF(9, 17), QPointF(14, 22)}));
    p.drawPolyline(QPolygonF({QPointF(18, 12), QPointF(23, 17), QPointF(18, 22)}));
    p.setPen(QPen(QColor(160, 0, 0), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 26), QPointF(23, 26));
    return pixmap;
}

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(appIconPixmap(size));
    return icon;
}
