#include "core/builders/AsciiBuilder.h"

#include "core/io/Charsets.h"

TagPair buildCharacterReference(int code)
{
    return {QStringLiteral("&#") + QString::number(code) + QLatin1Char(';'), QString()};
}

QString ansiCharacter(int code)
{
    if (code < 1 || code > 255)
        return QString();
    const char byte = char(code);
    const QString c = decodeWindows1252(QByteArrayView(&byte, 1));
    // The decoder keeps the undefined bytes as C1 controls; they stand for no
    // character of the set.
    if (c.size() != 1 || (c.at(0).unicode() >= 0x80 && c.at(0).unicode() <= 0x9f))
        return QString();
    return c;
}
