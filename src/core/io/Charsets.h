#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// Character sets that must bring every byte back as it was.

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF, no cut-off sequences.
bool isValidUtf8(QByteArrayView bytes);

// UTF-8 to text, keeping a leading U+FEFF as a character.
QString decodeUtf8(QByteArrayView bytes);

// Windows-1252, with the five bytes the code page leaves undefined kept as the
// C1 control of the same value, so that all 256 byte values map both ways.
QString decodeWindows1252(QByteArrayView bytes);
// The byte for `c`, or -1 when Windows-1252 has none.
int windows1252Byte(char16_t c);
// The text in Windows-1252; a character it has no byte for is written as a
// numeric character reference ("&#x3A9;") and its offset added to `unheld`.
QByteArray encodeWindows1252(QStringView text, std::vector<qsizetype>& unheld);
// The same added to `out`, for a piece of a text that stands at `offset` in
// it. With a `lineEnding`, each line break ('\n', or the paragraph separator
// that ends a block of the window's page) is written as that ending.
void appendWindows1252(QStringView text, qsizetype offset, QByteArray& out,
                       std::vector<qsizetype>& unheld, QByteArrayView lineEnding = {});
