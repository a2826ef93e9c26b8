#pragma once

#include <QStringView>

#include <functional>

class QTextDocument;

// The document's text in order, straight from its own storage: the runs of
// characters it keeps, block separators (U+2029) among them, without the
// separator that ends the last block. Nothing is copied; for a large page this
// is several times quicker than taking the text out whole.
void forEachDocumentPiece(const QTextDocument& document,
                          const std::function<void(QStringView)>& piece);
