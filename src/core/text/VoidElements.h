#pragma once

#include <QStringView>

// Whether an element of this name (any case) never has an end tag: br, img,
// hr, input, meta, link and the rest, HTML5's and the older ones.
bool isVoidElement(QStringView name);
