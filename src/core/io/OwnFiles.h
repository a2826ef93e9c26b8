#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

class EditSurface;

// The program's own files (undo and scratch files) hold a page's text exactly,
// as UTF-8. Only files of ours are read or replaced (see GuardedFiles.h), and
// writes go through a new private file renamed into place, so a failed write
// never leaves a half-written file behind.
bool readOwnFile(const QString& path, QString& text);
// The bytes are written by `write` into the open temporary file; false from
// `write` or a failed write leaves the old file, and `why` says why.
bool writeOwnFileWith(const QString& path, const std::function<bool(QIODevice&)>& write,
                      QString* why = nullptr);
bool writeOwnFile(const QString& path, const QString& text, QString* why = nullptr);
bool writeOwnBytes(const QString& path, const QByteArray& bytes, QString* why = nullptr);

// A page's text in one of the program's own files, exactly. A failed load
// leaves the text unchanged, and `why` says why a save failed.
bool loadOwnFile(EditSurface& surface, const QString& path);
bool saveOwnFile(const EditSurface& surface, const QString& path, QString* why = nullptr);
