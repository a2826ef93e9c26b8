/*
 * Decides in one pass whether a value can stand bare after the equals sign, and copies it into
 * double quotes if it can't. The same referenceAt() test both forces the quotes and picks the
 * ampersands to escape.
 */
#include "core/builders/AttributeValue.h"

namespace {

bool endsUnquotedValue(QChar c)
{
    switch (c.unicode()) {
    case u'"':
    case u'\'':
    case u'=':
    case u'<':
    case u'>':
    case u'`':
        return true;
    default:
        return c.isSpace();
    }
}

// What may follow "&" in a character reference: a name or "#".
bool startsReference(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'#';
}

bool referenceAt(const QString& value, qsizetype i)
{
    // The length test comes before at(i + 1), so an ampersand at the very end counts as plain
    // text.
    return value.at(i) == u'&' && i + 1 < value.size() && startsReference(value.at(i + 1));
}

}  // namespace

QString attributeValue(const QString& value)
{
    bool quoted = value.isEmpty();
    for (qsizetype i = 0; i < value.size() && !quoted; ++i)
        quoted = endsUnquotedValue(value.at(i)) || referenceAt(value, i);
    if (!quoted)
        return value;

    QString out;
    out.reserve(value.size() + 8);
    out += QLatin1Char('"');
    // a&b becomes "a&amp;b", while a & b keeps its ampersand and gets the quotes for its blanks.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'"')
            out += QStringLiteral("&quot;");
        else if (referenceAt(value, i))
            out += QStringLiteral("&amp;");
        else
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}
