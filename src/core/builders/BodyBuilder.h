#pragma once

#include "core/settings/TagOptions.h"

#include <QString>

// The body dialog's rows: a tick and a text each.
struct BodyFields {
    bool picture = false;
    QString pictureFile;
    bool background = false;
    QString backgroundColour = QStringLiteral("AAAAAA");
    bool text = false;
    QString textColour = QStringLiteral("000000");
    bool link = false;
    QString linkColour = QStringLiteral("0000FF");
    bool visited = false;
    QString visitedColour = QStringLiteral("FF00FF");
};

// "<Body" with the ticked rows' attributes, and "</Body>". The texts are
// written by attributeValue(), with no check of the colour digits.
TagPair buildBodyTags(const BodyFields& fields);
