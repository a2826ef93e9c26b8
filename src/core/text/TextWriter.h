#pragma once

#include "core/text/Handoff.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringView>

#include <atomic>
#include <thread>
#include <vector>

// How lines end in a file. In the program's own text a line break is '\n'.
// A paragraph separator (U+2029) in a file is a line break on the page too:
// it is only ever one line's own ending, never the one of a whole document.
enum class LineEnding { LF, CRLF, CR, Paragraph };

// Writes text to a device as UTF-8, a piece at a time, without ever holding
// the whole of it encoded. For a large text the work runs as a pipeline: the
// caller gathers the pieces, a second thread encodes them and a third writes
// the bytes, so saving costs little more than writing the bytes. '\n' and
// U+2029 (the paragraph separator a text document keeps between its blocks)
// are line breaks and go out as `ending`; a surrogate pair may be split
// between two pieces; a lone surrogate goes out as '?' (as QString::toUtf8
// writes it).
class TextWriter {
public:
    // Early: a file that is synced to disk when it is complete (a document)
    // starts going to disk while the rest is still encoded, so that the final
    // sync has little left to wait for.
    enum class WriteBack { Lazy, Early };

    // `prefix` (a byte order mark) is written first.
    TextWriter(QIODevice& device, LineEnding ending, QByteArrayView prefix = {},
               WriteBack writeBack = WriteBack::Lazy);
    // Line break i goes out as `endings[i]`, the ones past its end as `rest`.
    // `endings` is read until finish().
    TextWriter(QIODevice& device, const std::vector<LineEnding>& endings, LineEnding rest,
               QByteArrayView prefix = {}, WriteBack writeBack = WriteBack::Lazy);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // The characters are read later: `text` must stay valid until finish().
    void write(QStringView text);
    // Encodes and writes what is left and waits for it: true when every byte
    // was written. Nothing may be written afterwards.
    bool finish();

private:
    using Batch = std::vector<QStringView>;

    void handOver();
    void startThreads();
    void encodeBatch(const Batch& batch);
    void encode(const char16_t* from, const char16_t* to);
    void passOn();
    void pieceFull();
    void endEncoding();
    void encoding();
    void writing();

    void startWriteBack();

    QIODevice& device_;
    const LineEnding ending_;
    // Per break, when not all breaks end alike (read by the encoder alone).
    const std::vector<LineEnding>* endings_ = nullptr;
    std::size_t nextBreak_ = 0;
    const WriteBack writeBack_;
    bool finished_ = false;

    // The caller's side: pieces not yet handed over.
    Batch batch_;
    qsizetype batchChars_ = 0;

    // The encoder's side (the caller's, until the threads start).
    char16_t pendingHigh_ = 0;
    QByteArray piece_;
    char* out_ = nullptr;
    char* full_ = nullptr;

    bool triedThreads_ = false;
    bool threaded_ = false;
    Handoff<Batch> batches_{4};
    Handoff<QByteArray> toWrite_{4};
    Handoff<QByteArray> spare_{8};
    std::atomic<bool> failed_{false};
    std::thread encoder_;
    std::thread writer_;
};
