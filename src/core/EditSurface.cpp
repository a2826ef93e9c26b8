/*
 * Loads and saves a surface through its own text and setText, using the program's own-file
 * functions.
 */
#include "core/EditSurface.h"

#include "core/OwnFiles.h"

EditSurface::~EditSurface() = default;

bool EditSurface::loadFile(const QString& path)
{
    QString content;
    if (!readOwnFile(path, content))
        return false;
    // Reached only after a complete read, so a failure leaves the surface's text as it was.
    setText(content);
    return true;
}

bool EditSurface::saveFile(const QString& path) const
{
    return writeOwnFile(path, text());
}
