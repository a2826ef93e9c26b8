#pragma once

#include "core/settings/TagOptions.h"

// The table builder's "Overall Table" values.
struct TableFields {
    int widthPercent = 0;
    int border = 1;
    int cellPadding = 0;
    int cellSpacing = 0;
};

// The table builder's "Item" values.
struct TableItemFields {
    int rowSpan = 1;
    int columnSpan = 1;
};

// "<Table" with the attributes that differ from a plain table, "</Table>".
TagPair buildTableTags(const TableFields& fields);
// "<TD" with the spans above 1, "</TD>".
TagPair buildTableItemTags(const TableItemFields& fields);
TagPair tableCaptionTags();
TagPair tableHeadingTags();
TagPair tableRowTags();
