#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, drawn in code: a page with an angle-bracket tag on it.
QPixmap appIconPixmap(int size);
QIcon appIcon();
