#pragma once

#include <QString>

// The program's own files (undo and scratch files) hold a page's text exactly,
// as UTF-8. Writes go through a temporary file, so a failed write never leaves
// a half-written file behind.
bool readOwnFile(const QString& path, QString& text);
bool writeOwnFile(const QString& path, const QString& text);
