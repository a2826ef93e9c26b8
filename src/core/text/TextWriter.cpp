/*
 * Turns queued string views into UTF-8 and sends the bytes to a device in pieces of at most 1 MiB.
 * write() gathers views into a batch, and the first full batch makes handOver() try to start the
 * threads. From then on encodeBatch() fills piece_, passOn() queues it in toWrite_, and writing()
 * sends it and offers the buffer back through spare_. A text that never fills a batch, or a system
 * that gives no threads, goes through the same encoding code on the caller's thread.
 */
#include "core/text/TextWriter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QFileDevice>

#include <algorithm>
#include <system_error>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#endif

namespace {
// The bytes handed to the writing thread at a time, and the characters handed
// to the encoding thread: bounded memory whatever the size of the text, and
// few hand-overs (each one can cost a thread's wake-up).
constexpr qsizetype kPiece = 1024 * 1024;
constexpr qsizetype kBatchChars = 1024 * 1024;
// Bounds the batch for a text of many short lines, whose views would pile up long before the
// character limit is met.
constexpr std::size_t kBatchPieces = 4096;
// One code unit becomes at most four bytes (the second half of a pair).
constexpr qsizetype kMostPerUnit = 4;
}  // namespace

TextWriter::TextWriter(QIODevice& device, LineEnding ending, QByteArrayView prefix,
                       WriteBack writeBack)
    : device_(device), ending_(ending), writeBack_(writeBack), piece_(kPiece, Qt::Uninitialized)
{
    // Both pointers lead into piece_'s own buffer, so code that resizes or replaces piece_ has to
    // set them again before more is encoded.
    out_ = piece_.data();
    full_ = out_ + kPiece;
    out_ = std::copy_n(prefix.data(), std::min<qsizetype>(prefix.size(), kPiece), out_);
}

TextWriter::TextWriter(QIODevice& device, const std::vector<LineEnding>& endings, LineEnding rest,
                       QByteArrayView prefix, WriteBack writeBack)
    : TextWriter(device, rest, prefix, writeBack)
{
    endings_ = &endings;
}

TextWriter::~TextWriter()
{
    // Destroying a std::thread that is still joinable ends the program, so the threads are joined
    // here if the caller has not done it.
    if (!finished_)
        finish();
}

void TextWriter::write(QStringView text)
{
    if (text.isEmpty())
        return;
    batch_.push_back(text);
    batchChars_ += text.size();
    if (batchChars_ >= kBatchChars || batch_.size() >= kBatchPieces)
        handOver();
}

void TextWriter::handOver()
{
    if (!triedThreads_) {
        triedThreads_ = true;
        startThreads();
    }
    if (!threaded_) {
        encodeBatch(batch_);
        batch_.clear();
        batchChars_ = 0;
        return;
    }
    batches_.push(std::move(batch_));
    batch_ = Batch();
    batch_.reserve(kBatchPieces);
    batchChars_ = 0;
}

void TextWriter::startThreads()
{
    // Without threads (the system has none to give) the text is still written,
    // only on this one.
    try {
        writer_ = std::thread([this] { writing(); });
    } catch (const std::system_error&) {
        return;
    }
    // Set before the encoder starts, because passOn() reads it on that thread.
    threaded_ = true;
    try {
        encoder_ = std::thread([this] { encoding(); });
    } catch (const std::system_error&) {
        threaded_ = false;
        // Closing the queue ends the loop in writing(); without it the join would wait forever.
        toWrite_.close();
        writer_.join();
    }
}

bool TextWriter::finish()
{
    if (finished_)
        return !failed_;
    finished_ = true;
    if (threaded_) {
        if (!batch_.empty())
            batches_.push(std::move(batch_));
        // Shutdown runs down the pipeline: the encoder uses up its batches and closes toWrite_,
        // which in turn lets the writer end.
        batches_.close();
        encoder_.join();
        writer_.join();
    } else {
        // A short text: encoded and written here, no thread started.
        encodeBatch(batch_);
        endEncoding();
    }
    batch_ = Batch();
    return !failed_;
}

void TextWriter::encoding()
{
    while (std::optional<Batch> batch = batches_.pop())
        encodeBatch(*batch);
    endEncoding();
    // Closed only after endEncoding(), which still pushes the last piece.
    toWrite_.close();
}

void TextWriter::writing()
{
    while (std::optional<QByteArray> piece = toWrite_.pop()) {
        // After a failure the rest is not written, only given back.
        if (!failed_ && device_.write(*piece) != piece->size())
            failed_ = true;
        if (!failed_ && writeBack_ == WriteBack::Early)
            startWriteBack();
        spare_.tryPush(*piece);
    }
}

void TextWriter::startWriteBack()
{
#if defined(Q_OS_LINUX)
    auto* file = qobject_cast<QFileDevice*>(&device_);
    // The flush moves Qt's own buffer to the system first, since sync_file_range() acts only on
    // what the system already holds. The call starts the transfer without waiting for it to
    // complete.
    if (file && file->flush())
        ::sync_file_range(file->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void TextWriter::encodeBatch(const Batch& batch)
{
    for (const QStringView text : batch) {
        const char16_t* from = text.utf16();
        const char16_t* const end = from + text.size();
        while (from < end) {
            if (full_ - out_ < 64)
                pieceFull();
            // The worst unit costs four bytes, such as the "?" for an unpaired high surrogate plus
            // a three-byte character. With 64 bytes free, 16 units are encoded, so encode() needs
            // no room checks.
            const qsizetype room = (full_ - out_) / kMostPerUnit;
            const char16_t* to = from + std::min<qsizetype>(room, end - from);
            encode(from, to);
            from = to;
        }
    }
}

void TextWriter::encode(const char16_t* p, const char16_t* const end)
{
    char* o = out_;
    // With a list of endings each break must be counted, so even LF breaks have to leave the fast
    // path.
    const bool lfOnly = ending_ == LineEnding::LF && !endings_;
    while (p < end) {
#if defined(__SSE2__)
        // Eight characters at a time while they are plain ASCII (and, unless
        // lines end in LF alone, no line break among them).
        if (pendingHigh_ == 0) {
            // The mask covers the bits ASCII leaves clear: 0x41 gives 0, while 0xE9 gives 0x80 and
            // stops the fast loop.
            const __m128i high = _mm_set1_epi16(short(0xFF80));
            const __m128i newline = _mm_set1_epi16(short('\n'));
            while (end - p >= 8) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                __m128i plain = _mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128());
                if (!lfOnly)
                    plain = _mm_andnot_si128(_mm_cmpeq_epi16(v, newline), plain);
                if (_mm_movemask_epi8(plain) != 0xFFFF)
                    break;
                _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
                o += 8;
                p += 8;
            }
            if (p == end)
                break;
        }
#endif
        const char16_t c = *p++;
        if (pendingHigh_ != 0) {
            const char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (c >= 0xDC00 && c <= 0xDFFF) {
                // For example 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written
                // as F0 9F 98 80.
                const char32_t u = 0x10000 + ((char32_t(high) - 0xD800) << 10) + (c - 0xDC00);
                *o++ = char(0xF0 | (u >> 18));
                *o++ = char(0x80 | ((u >> 12) & 0x3F));
                *o++ = char(0x80 | ((u >> 6) & 0x3F));
                *o++ = char(0x80 | (u & 0x3F));
                continue;
            }
            *o++ = '?';
        }
        if (c == u'\n' || c == 0x2029) {
            LineEnding ending = ending_;
            // Each break uses up one entry, whether it came as '\n' or U+2029, and the count
            // carries on across pieces.
            if (endings_ && nextBreak_ < endings_->size())
                ending = (*endings_)[nextBreak_++];
            if (ending == LineEnding::Paragraph) {
                *o++ = char(0xE2);
                *o++ = char(0x80);
                *o++ = char(0xA9);
                continue;
            }
            if (ending != LineEnding::LF)
                *o++ = '\r';
            if (ending != LineEnding::CR)
                *o++ = '\n';
        } else if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF) {
            // Nothing is written yet: the half is kept between calls, so a pair split over two
            // views still joins.
            pendingHigh_ = c;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            *o++ = '?';
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    out_ = o;
}

void TextWriter::passOn()
{
    piece_.resize(out_ - piece_.constData());
    if (threaded_) {
        toWrite_.push(std::move(piece_));
    } else if (!failed_ && device_.write(piece_) != piece_.size()) {
        failed_ = true;
    }
}

void TextWriter::pieceFull()
{
    passOn();
    if (threaded_) {
        std::optional<QByteArray> spare = spare_.tryPop();
        piece_ = spare ? std::move(*spare) : QByteArray();
    }
    // passOn() has cut the piece to its used length or moved it away, so the full size is restored
    // and the pointers are taken afresh.
    piece_.resize(kPiece);
    out_ = piece_.data();
    full_ = out_ + kPiece;
}

void TextWriter::endEncoding()
{
    if (pendingHigh_ != 0) {
        pendingHigh_ = 0;
        // The final "?" for an unpaired half needs a byte of room, which a piece filled to the
        // brim lacks.
        if (out_ == full_)
            pieceFull();
        *out_++ = '?';
    }
    passOn();
    piece_ = QByteArray();
    out_ = full_ = nullptr;
}
