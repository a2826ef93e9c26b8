#include "core/io/EncodingGuess.h"

#include <uchardet.h>

#include <memory>

namespace {

// Enough text for the detector to be sure of a page; more only costs time.
constexpr qsizetype kGuessBytes = 256 * 1024;
// Below this many bytes outside ASCII the detector's guess is a toss of a coin
// ("caf\xE9" comes out as ISO-8859-2): no guess then.
constexpr qsizetype kLeastHighBytes = 24;

struct Closer {
    void operator()(uchardet_t d) const { uchardet_delete(d); }
};

// The detector's names that are no browser label.
std::optional<TextEncoding> fromDetectorName(QByteArrayView name)
{
    if (name.compare("mac-cyrillic", Qt::CaseInsensitive) == 0)
        return TextEncoding::MacCyrillic;
    if (name.compare("uhc", Qt::CaseInsensitive) == 0)
        return TextEncoding::EucKr;
    return encodingForLabel(name);
}

}  // namespace

std::optional<TextEncoding> guessEncoding(QByteArrayView bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, Closer> detector(uchardet_new());
    if (!detector)
        return std::nullopt;
    const QByteArrayView sample = bytes.first(std::min(bytes.size(), kGuessBytes));
    qsizetype high = 0;
    for (const char b : sample)
        high += uchar(b) >= 0x80 ? 1 : 0;
    if (high < kLeastHighBytes)
        return std::nullopt;
    if (uchardet_handle_data(detector.get(), sample.data(), size_t(sample.size())) != 0)
        return std::nullopt;
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    if (!name || !*name)
        return std::nullopt;
    return fromDetectorName(QByteArrayView(name));
}
