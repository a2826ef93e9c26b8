#pragma once

#include "core/io/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

struct UConverter;

// The conversions that go through ICU: the legacy encodings, and UTF-8 with
// bytes in it that are no UTF-8.

struct LegacyText {
    QString text;
    // Bytes that are no character in the encoding, each a raw-byte mark in
    // the text (see RawBytes.h).
    qsizetype invalidBytes = 0;
    // Whether the text holds raw-byte marks at all: also for a character
    // that would not come back as the same bytes.
    bool rawBytes = false;
};

// Every byte comes back from encodeLegacy as it was: a sequence that is no
// character, or one that the encoder would write otherwise, becomes marks.
LegacyText decodeLegacy(TextEncoding encoding, QByteArrayView bytes);

// The text in `encoding`. A character the encoding cannot hold is written as
// a numeric character reference ("&#x4E2D;") and its offset in `text` added to
// `unheld`; with `rawBytes`, each raw-byte mark is written as its byte.
QByteArray encodeLegacy(TextEncoding encoding, QStringView text, bool rawBytes,
                        std::vector<qsizetype>& unheld);

// The same a piece at a time, for a text too large to copy whole; without
// raw-byte marks.
class LegacyEncoder {
public:
    // `units`: about how long the whole text is.
    LegacyEncoder(TextEncoding encoding, qsizetype units);
    bool ok() const { return bool(converter_); }
    void add(QStringView piece, std::vector<qsizetype>& unheld);
    QByteArray finish(std::vector<qsizetype>& unheld);

    struct Closer {
        void operator()(UConverter* c) const;
    };

private:
    std::unique_ptr<UConverter, Closer> converter_;
    QByteArray out_;
    qsizetype written_ = 0;
    qsizetype offset_ = 0;
};

// The pieces of a text, in parts encoded side by side on a large text in an
// encoding whose characters do not hang on the ones before them: the bytes
// part by part, in order. False when the encoding lacks a character of it.
// The pieces must stay as they are until it returns.
bool encodeLegacyPieces(TextEncoding encoding, const std::vector<QStringView>& pieces,
                        std::vector<QByteArray>& parts);
