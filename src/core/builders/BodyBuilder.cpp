/*
 * Assembles the opening tag attribute by attribute in a fixed order, taking a row's text only if
 * its tick is set. colour() puts the "#" in front, so colour texts come without it.
 */
#include "core/builders/BodyBuilder.h"

#include "core/builders/AttributeValue.h"

namespace {
QString colour(const QString& digits)
{
    // Six digits such as #AAAAAA come back without quotes.
    return attributeValue(QLatin1Char('#') + digits);
}
}  // namespace

TagPair buildBodyTags(const BodyFields& f)
{
    QString left = QStringLiteral("<Body");
    if (f.picture)
        left += QStringLiteral(" background=") + attributeValue(f.pictureFile);
    // bgcolor is the name browsers know.
    if (f.background)
        left += QStringLiteral(" bgcolor=") + colour(f.backgroundColour);
    if (f.text)
        left += QStringLiteral(" text=") + colour(f.textColour);
    if (f.link)
        left += QStringLiteral(" link=") + colour(f.linkColour);
    if (f.visited)
        left += QStringLiteral(" vlink=") + colour(f.visitedColour);
    left += QLatin1Char('>');
    return {left, QStringLiteral("</Body>")};
}
