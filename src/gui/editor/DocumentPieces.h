#pragma once

#include <QStringView>

#include <functional>

class QTextDocument;

// The document's text in order, a run of characters at a time: the block
// separators among them (each as U+2029, or as the '\n' a text set whole came
// with), without the separator that ends the last block. The pieces stay valid
// until the text next changes or this thread reads a document this way again.
//
// Built with TAGLOOM_QT_PRIVATE, the runs come straight from the document's
// own storage and nothing is copied: for a large page several times quicker
// than taking the text out whole. Without it, this is
// forEachDocumentPieceCopied().
void forEachDocumentPiece(const QTextDocument& document,
                          const std::function<void(QStringView)>& piece);

// The same text through the toolkit's public API: a copy of it, held until
// this thread reads a document this way again.
void forEachDocumentPieceCopied(const QTextDocument& document,
                                const std::function<void(QStringView)>& piece);
