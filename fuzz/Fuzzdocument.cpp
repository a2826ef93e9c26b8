// Document decoder: any bytes decode to a text that survives being written in
// the detected format and read again; all but UTF-16 come back as the very
// bytes they were (bytes no character in the encoding too), each line with its
// own ending, and a text just read is never one its encoding cannot hold.
#include "core/pages/DocumentCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedDocument first = decodeDocument(bytes);
    if (first.text.contains(QLatin1Char('\r')) || first.text.contains(QChar::ParagraphSeparator))
        std::abort();  // every line break becomes '\n'
    DocumentFormat format = first.format;
    qsizetype unheldAt = -1;
    const QByteArray written = encodeDocument(first.text, format, &unheldAt);
    if (unheldAt >= 0)
        std::abort();
    const DecodedDocument second = decodeDocument(written);
    if (second.text != first.text)
        std::abort();
    const bool byteForByte = first.format.encoding != TextEncoding::Utf16LE &&
                             first.format.encoding != TextEncoding::Utf16BE;
    if (byteForByte && written != bytes)
        std::abort();
    if (format == first.format && !(second.format.encoding == format.encoding))
        std::abort();
    return 0;
}
