#pragma once

#include "core/io/FileResult.h"

#include <QIODevice>
#include <QString>

#include <functional>

class EditSurface;

// The program's own files (undo and scratch files) hold a page's text exactly,
// as UTF-8. Only files of ours are read or replaced (see GuardedFiles.h), and
// writes go through a new private file renamed into place, so a failed write
// never leaves a half-written file behind; the result says why it failed.
FileResult readOwnFile(const QString& path, QString& text);
// The bytes are written by `write` into the open temporary file; false from
// `write` or a failed write leaves the old file.
FileResult writeOwnFileWith(const QString& path, const std::function<bool(QIODevice&)>& write);
FileResult writeOwnFile(const QString& path, const QString& text);
FileResult writeOwnBytes(const QString& path, const QByteArray& bytes);

// A page's text in one of the program's own files, exactly. A failed load
// leaves the text unchanged.
FileResult loadOwnFile(EditSurface& surface, const QString& path);
FileResult saveOwnFile(const EditSurface& surface, const QString& path);
