/*
 * Assembles a lone image tag: file name, description, alignment, then border and spacing if the
 * switch is on. Numbers that match the default are left out.
 */
#include "core/builders/ImageBuilder.h"

#include "core/builders/AttributeValue.h"

namespace {
QString alignAttribute(ImageAlign align)
{
    switch (align) {
    case ImageAlign::Top: return QStringLiteral(" align=top");
    case ImageAlign::Middle: return QStringLiteral(" align=middle");
    case ImageAlign::Bottom: return QStringLiteral(" align=bottom");
    case ImageAlign::None: return QString();
    case ImageAlign::Left: return QStringLiteral(" align=left");
    case ImageAlign::Centre: return QStringLiteral(" align=center");
    case ImageAlign::Right: return QStringLiteral(" align=right");
    }
    return QString();
}
}

TagPair buildImage(const ImageFields& f)
{
    // The source is written even for an empty name, as an empty pair of quotes.
    QString tag = QStringLiteral("<IMG SRC=") + attributeValue(f.fileName);
    // A description of blanks is still a description.
    if (!f.description.isEmpty())
        tag += QStringLiteral(" ALT=") + attributeValue(f.description);
    tag += alignAttribute(f.align);
    // With the switch off the three numbers are ignored, whatever they hold.
    if (f.netscapeTags) {
        // 1 is the browsers' own default border, so only other widths are written.
        if (f.border != 1)
            tag += QStringLiteral(" border=") + QString::number(f.border);
        // Zero spacing is left out, unlike a border of 0, which is written because it differs from
        // 1.
        if (f.hspace > 0)
            tag += QStringLiteral(" hspace=") + QString::number(f.hspace);
        if (f.vspace > 0)
            tag += QStringLiteral(" vspace=") + QString::number(f.vspace);
    }
    tag += QLatin1Char('>');
    return {tag, QString()};
}
