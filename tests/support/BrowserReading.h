#pragma once

#include <QRegularExpression>
#include <QString>

// The text a browser reads from a page's text: numeric character references
// stand for their characters.
inline QString resolveReferences(const QString& s)
{
    static const QRegularExpression reference(QStringLiteral("&#[xX]([0-9A-Fa-f]+);|&#([0-9]+);"));
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += s.mid(from, m.capturedStart() - from);
        const char32_t cp = m.capturedLength(1) > 0 ? m.captured(1).toUInt(nullptr, 16)
                                                    : m.captured(2).toUInt();
        out += QString::fromUcs4(&cp, 1);
        from = m.capturedEnd();
    }
    return out + s.mid(from);
}
