#include "gui/editor/DocumentPieces.h"

#include <QTextDocument>

void forEachDocumentPieceCopied(const QTextDocument& document,
                                const std::function<void(QStringView)>& piece)
{
    // The readers keep the pieces past the call (a writer encodes them on a
    // thread of its own), so the copy is held until this thread reads again.
    // The raw text is the document's characters as it stores them, its block
    // separators U+2029, in one pass over its storage.
    thread_local QString held;
    held = QString();  // the last copy goes before the next is made
    held = document.toRawText();
    if (!held.isEmpty())
        piece(held);
}

#if !defined(TAGLOOM_QT_PRIVATE)
void forEachDocumentPiece(const QTextDocument& document,
                          const std::function<void(QStringView)>& piece)
{
    forEachDocumentPieceCopied(document, piece);
}
#endif
