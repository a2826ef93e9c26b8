#pragma once

#include <QList>
#include <QString>

// The date and time markers of a template, "&DATE" and "&TIME" in any letter case.
struct TemplateMarker {
    int position;  // in the template as it was read
    bool isDate;   // else a time marker
};

// Every marker in text order. Markers cannot overlap, so each is found once.
QList<TemplateMarker> findTemplateMarkers(const QString& text);

// The template with every marker replaced by `date` or `time`.
QString expandTemplateMarkers(const QString& text, const QString& date, const QString& time);
