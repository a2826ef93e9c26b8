/*
 * Doubles each "&" for literal display, or picks keys caption by caption against one set, so
 * earlier captions choose first.
 */
#include "core/text/AccessKeys.h"

#include <QSet>

QString withoutAccessKeys(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return shown;
}

QStringList withAccessKeys(const QStringList& captions)
{
    QSet<QChar> taken;
    QStringList result;
    result.reserve(captions.size());
    for (const QString& caption : captions) {
        // Stays -1, which matches no index below, when every letter and digit is taken.
        int key = -1;
        for (int i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i).toLower();
            if (c.isLetterOrNumber() && !taken.contains(c)) {
                key = i;
                taken.insert(c);
                break;
            }
        }
        QString marked;
        // `key` indexes the unmarked caption: after "Save" takes s, "Save &As" becomes "S&ave
        // &&As".
        for (int i = 0; i < caption.size(); ++i) {
            if (i == key)
                marked += QLatin1Char('&');
            marked += caption.at(i);
            if (caption.at(i) == QLatin1Char('&'))
                marked += QLatin1Char('&');
        }
        result.append(marked);
    }
    return result;
}
