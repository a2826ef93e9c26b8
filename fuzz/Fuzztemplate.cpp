// Template marker scan: every marker is stamped once and none is left.
#include "core/pages/TemplateMarkers.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<TemplateMarker> markers = findTemplateMarkers(text);
    qsizetype expected = text.size();
    int previous = -5;
    for (const TemplateMarker& m : markers) {
        if (m.position < previous + 5 || m.position + 5 > text.size())
            std::abort();  // in order, not overlapping, inside the text
        previous = m.position;
        expected += m.isDate ? 5 : 3;
    }
    const QString stamped = expandTemplateMarkers(text, QStringLiteral("03-05-1997"),
                                                  QStringLiteral("14:07:09"));
    if (stamped.size() != expected || !findTemplateMarkers(stamped).isEmpty())
        std::abort();
    return 0;
}
