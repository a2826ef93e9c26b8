/*
 * Picks the local files out of a drag and answers the event by them: the list that decides whether
 * it is accepted is the one returned, so an empty result goes with a refusal.
 */
#include "gui/editor/FileDrop.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

QStringList draggedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // In a mixed drag the other links are dropped and the files kept.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files.append(QDir::cleanPath(url.toLocalFile()));
    }
    return files;
}

QStringList takeFileDrop(QDropEvent* event)
{
    const QStringList files = draggedFiles(event->mimeData());
    if (files.isEmpty()) {
        event->ignore();
        return files;
    }
    // A move would have a file manager delete what was dropped.
    const Qt::DropActions possible = event->possibleActions();
    if (possible & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (possible & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else {
        event->ignore();
        return {};
    }
    event->accept();
    return files;
}
