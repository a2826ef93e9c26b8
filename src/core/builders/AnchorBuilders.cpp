/*
 * Writes anchor markup as left and right texts, with attribute values passed through
 * attributeValue(). buildMailto() starts from the plain anchor and wraps further elements around
 * it.
 */
#include "core/builders/AnchorBuilders.h"

#include "core/builders/AttributeValue.h"

TagPair buildLink(const LinkFields& fields)
{
    return {QStringLiteral("<A HREF=") + attributeValue(fields.url) + QLatin1Char('>') + fields.linkText,
            QStringLiteral("</A>")};
}

TagPair buildMailto(const MailtoFields& fields)
{
    TagPair pair{QStringLiteral("<A HREF=") +
                     attributeValue(QStringLiteral("mailto:") + fields.address) + QLatin1Char('>'),
                 QStringLiteral("</A>")};
    // Italic goes inside the address element.
    if (fields.italic) {
        // Prepending on the left and appending on the right keeps the nesting even: both switches
        // on give Address, I, A on the left and A, I, Address on the right.
        pair.left.prepend(QStringLiteral("<I>"));
        pair.right.append(QStringLiteral("</I>"));
    }
    if (fields.addressTag) {
        pair.left.prepend(QStringLiteral("<Address>"));
        pair.right.append(QStringLiteral("</Address>"));
    }
    return pair;
}

TagPair buildLabel(const LabelFields& fields)
{
    return {QStringLiteral("<A ID=") + attributeValue(fields.name) + QLatin1Char('>'), QString()};
}
