/*
 * Turns the dialogs' packed filter string into name filters, so "HTML files|*.htm;*.html" becomes
 * "HTML files (*.htm *.html)".
 */
#include "core/pages/FileFilters.h"

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Parts are taken in pairs: a description at the end with no patterns after it is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        result.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
    }
    return result;
}

QString documentFilter()
{
    return QStringLiteral(
        "HTML files|*.htm;*.html|Text files|*.txt|ASCII files|*.htm;*.html;*.txt;*.c;*.bat;"
        "*.nfo;read.me;readme.*;*.tab;*.crd;*.pro;*.btab;makefile;*.ini|All files|*.*");
}
