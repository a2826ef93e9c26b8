#pragma once

#include <QStringView>

// Whether an element of this name (any case) never has an end tag: br, img,
// hr, input, meta, link and the rest, HTML5's and the older ones. It is
// never open, and has no partner. Asked for every start tag met going back,
// so the name is not copied.
bool isVoidElement(QStringView name);
