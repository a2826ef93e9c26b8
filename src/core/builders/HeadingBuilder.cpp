/*
 * Assembles a heading's opening tag from size, image, alignment and wrapping, and closes it with
 * the same level.
 */
#include "core/builders/HeadingBuilder.h"

#include "core/builders/AttributeValue.h"

namespace {
QString alignAttribute(HeadingAlign align)
{
    switch (align) {
    case HeadingAlign::Left: return QStringLiteral(" align=left");
    case HeadingAlign::Justify: return QStringLiteral(" align=justify");
    case HeadingAlign::Centre: return QStringLiteral(" align=center");
    case HeadingAlign::None: return QString();
    case HeadingAlign::Right: return QStringLiteral(" align=right");
    }
    // Reached only by a value outside the enumeration, which then counts as no alignment.
    return QString();
}
}

TagPair buildHeading(const HeadingFields& f)
{
    // One string serves both tags, so they can't disagree; the size is taken as given.
    const QString level = QString::number(f.size);
    QString start = QStringLiteral("<H") + level;
    if (!f.image.isEmpty())
        start += QStringLiteral(" SRC=") + attributeValue(f.image);
    start += alignAttribute(f.align);
    if (!f.wordWrap)
        start += QStringLiteral(" nowrap");
    start += QLatin1Char('>');
    return {start, QStringLiteral("</H") + level + QLatin1Char('>')};
}
