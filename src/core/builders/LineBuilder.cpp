#include "core/builders/LineBuilder.h"

#include "core/builders/AttributeValue.h"

TagPair buildLine(const LineFields& f)
{
    QString tag = QStringLiteral("<Hr");
    // The image is written whatever the switch says.
    if (!f.image.isEmpty())
        tag += QStringLiteral(" SRC=") + attributeValue(f.image);
    if (f.netscapeTags) {
        if (!f.shading)
            tag += QStringLiteral(" noshade");
        if (f.align == LineAlign::Left)
            tag += QStringLiteral(" align=left");
        else if (f.align == LineAlign::Right)
            tag += QStringLiteral(" align=right");
        // Size 2 and full width are what a rule gets anyway.
        if (f.size != 2)
            tag += QStringLiteral(" size=") + QString::number(f.size);
        if (f.width < 100)
            tag += QStringLiteral(" width=") + QString::number(f.width) + QLatin1Char('%');
    }
    tag += QLatin1Char('>');
    return {tag, QString()};
}
