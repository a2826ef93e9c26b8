#pragma once

#include "core/settings/TagOptions.h"

#include <QString>

// The alignment buttons of the image dialog, top row then bottom row.
enum class ImageAlign { Top, Middle, Bottom, None, Left, Centre, Right };

struct ImageFields {
    QString fileName;
    QString description;
    ImageAlign align = ImageAlign::None;
    int border = 1;  // 0 to 20
    int hspace = 0;  // 0 to 50
    int vspace = 0;  // 0 to 50
    // Border and spacing are Netscape attributes, written only with the switch on.
    bool netscapeTags = true;
};

// A lone tag: "<IMG SRC=...>" with an empty right tag.
TagPair buildImage(const ImageFields& fields);
