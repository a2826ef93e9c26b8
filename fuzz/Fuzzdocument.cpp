// Document decoder: any bytes decode to a text that survives being written in
// the detected format and read again; UTF-8 and Windows-1252 come back as the
// very bytes they were, each line with its own ending.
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
    const QByteArray written = encodeDocument(first.text, format);
    const DecodedDocument second = decodeDocument(written);
    if (second.text != first.text)
        std::abort();
    const bool byteForByte = first.format.encoding == TextEncoding::Utf8 ||
                             first.format.encoding == TextEncoding::Utf8Bom ||
                             first.format.encoding == TextEncoding::Windows1252;
    if (byteForByte && written != bytes)
        std::abort();
    if (format == first.format && !(second.format.encoding == format.encoding))
        std::abort();
    return 0;
}
