/*
 * Finds date and time markers in one left-to-right scan, then builds the expanded text from the
 * positions found, so a marker inside the inserted date or time is not expanded again.
 */
#include "core/pages/TemplateMarkers.h"

namespace {
const QString kDate = QStringLiteral("&DATE");
const QString kTime = QStringLiteral("&TIME");
constexpr int kMarkerLength = 5;
}

QList<TemplateMarker> findTemplateMarkers(const QString& text)
{
    QList<TemplateMarker> markers;
    const QStringView view(text);
    int from = 0;
    while (true) {
        const int at = int(view.indexOf(QLatin1Char('&'), from));
        // A marker needs five characters, so an '&' nearer the end stops the scan: no later one
        // could fit either.
        if (at < 0 || at + kMarkerLength > view.size())
            break;
        const QStringView five = view.mid(at, kMarkerLength);
        if (five.compare(kDate, Qt::CaseInsensitive) == 0) {
            markers.append({at, true});
            from = at + kMarkerLength;
        } else if (five.compare(kTime, Qt::CaseInsensitive) == 0) {
            markers.append({at, false});
            from = at + kMarkerLength;
        } else {
            // Moves on by one character only, so in "&&DATE" the marker at 1 is still found.
            from = at + 1;
        }
    }
    return markers;
}

QString expandTemplateMarkers(const QString& text, const QString& date, const QString& time)
{
    QString result;
    result.reserve(text.size());
    int copied = 0;
    for (const TemplateMarker& m : findTemplateMarkers(text)) {
        result += QStringView(text).mid(copied, m.position - copied);
        result += m.isDate ? date : time;
        copied = m.position + kMarkerLength;
    }
    result += QStringView(text).mid(copied);
    return result;
}
