#pragma once

#include <QStringList>

class QDropEvent;
class QMimeData;

// The local files among what is being dragged in; empty when it is no file
// (a text, a web link), which then goes where a text goes.
QStringList draggedFiles(const QMimeData* data);

// Takes a drag or a drop of files as a copy, never a move, so that the place
// they come from keeps them. Returns the files; when there are none, or only
// a move is offered, the event is refused and nothing is returned.
QStringList takeFileDrop(QDropEvent* event);
