#pragma once

#include <QString>
#include <QStringList>

// The file dialog's filters: "description|patterns|description|patterns..."
// with patterns separated by ";", as name filters "description (p1 p2)".
// "*.*" means every file, also those without a dot in their name.
QStringList nameFilters(const QString& filter);

// The filter the Open and Save as dialogs start with.
QString documentFilter();
