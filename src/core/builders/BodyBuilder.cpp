#include "core/builders/BodyBuilder.h"

TagPair buildBodyTags(const BodyFields& f)
{
    QString left = QStringLiteral("<Body");
    if (f.picture)
        left += QStringLiteral(" background=") + f.pictureFile;
    // bgcolor is the name browsers know.
    if (f.background)
        left += QStringLiteral(" bgcolor=#") + f.backgroundColour;
    if (f.text)
        left += QStringLiteral(" text=#") + f.textColour;
    if (f.link)
        left += QStringLiteral(" link=#") + f.linkColour;
    if (f.visited)
        left += QStringLiteral(" vlink=#") + f.visitedColour;
    left += QLatin1Char('>');
    return {left, QStringLiteral("</Body>")};
}
