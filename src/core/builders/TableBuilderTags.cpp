/*
 * Builds the tag pairs of a table and its parts. The two builders with fields add an attribute
 * only where its number departs from the plain case; the other three functions return fixed pairs.
 */
#include "core/builders/TableBuilderTags.h"

TagPair buildTableTags(const TableFields& f)
{
    QString left = QStringLiteral("<Table");
    // In the pattern, %1 is the number and the last % stays as text: 50 gives width=50%.
    if (f.widthPercent > 0)
        left += QStringLiteral(" width=%1%").arg(f.widthPercent);
    // Browsers draw a border of 1 without being told.
    if (f.border != 1)
        left += QStringLiteral(" border=%1").arg(f.border);
    if (f.cellPadding > 0)
        left += QStringLiteral(" cellpadding=%1").arg(f.cellPadding);
    if (f.cellSpacing > 0)
        left += QStringLiteral(" cellspacing=%1").arg(f.cellSpacing);
    left += QLatin1Char('>');
    return {left, QStringLiteral("</Table>")};
}

TagPair buildTableItemTags(const TableItemFields& f)
{
    QString left = QStringLiteral("<TD");
    // A cell spans one row and one column by itself, so 1 is left out.
    if (f.rowSpan > 1)
        left += QStringLiteral(" rowspan=%1").arg(f.rowSpan);
    if (f.columnSpan > 1)
        left += QStringLiteral(" colspan=%1").arg(f.columnSpan);
    left += QLatin1Char('>');
    return {left, QStringLiteral("</TD>")};
}

TagPair tableCaptionTags()
{
    return {QStringLiteral("<Caption>"), QStringLiteral("</Caption>")};
}

TagPair tableHeadingTags()
{
    return {QStringLiteral("<TH>"), QStringLiteral("</TH>")};
}

TagPair tableRowTags()
{
    return {QStringLiteral("<TR>"), QStringLiteral("</TR>")};
}
