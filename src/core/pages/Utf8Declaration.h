#pragma once

#include "core/io/TextEncoding.h"

#include <QString>

#include <vector>

// One change to a page's text: `removed` units at `at` give way to `inserted`.
struct TextEdit {
    qsizetype at = 0;
    qsizetype removed = 0;
    QString inserted;
    friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

// What makes a page declare UTF-8, for saving it in UTF-8: the label of its
// charset declaration (a <meta charset>, the charset in a meta's content, an
// XML declaration's encoding) becomes "utf-8"; a page with no meta that
// declares one gets <meta charset="utf-8"> at the start of its <head>, when it
// has one. The
// edits come last first, so that each one's offset still holds when the one
// before it is made.
std::vector<TextEdit> utf8DeclarationEdits(const QString& text);
// The same for any encoding, by the label browsers know it by; a label that
// already means it is kept.
std::vector<TextEdit> declarationEdits(const QString& text, TextEncoding encoding);

// The text with the edits made.
QString withEdits(QString text, const std::vector<TextEdit>& edits);
