#pragma once

#include <QList>
#include <QString>

#include <optional>

// Reads one attribute's value out of a start tag as HTML reads it: an
// unquoted value ends at white space or ">", a quoted one at its own quote,
// and &quot; &amp; &lt; &gt; &#n; &#xn; are decoded. Any other "&" before a
// letter, a digit or "#" gives no value: a browser might read it as a
// reference the writer did not mean.
inline std::optional<QString> readAttribute(const QString& tag, const QString& name)
{
    qsizetype i = tag.indexOf(QLatin1Char(' '));
    const auto space = [&](qsizetype k) { return k < tag.size() && tag.at(k).isSpace(); };
    while (i >= 0 && i < tag.size() && tag.at(i) != u'>') {
        while (space(i))
            ++i;
        const qsizetype start = i;
        while (i < tag.size() && !space(i) && tag.at(i) != u'=' && tag.at(i) != u'>')
            ++i;
        const QString attribute = tag.mid(start, i - start);
        if (i >= tag.size() || tag.at(i) != u'=') {
            if (attribute.compare(name, Qt::CaseInsensitive) == 0)
                return QString();
            continue;
        }
        ++i;
        QString raw;
        if (i < tag.size() && (tag.at(i) == u'"' || tag.at(i) == u'\'')) {
            const qsizetype end = tag.indexOf(tag.at(i), i + 1);
            if (end < 0)
                return std::nullopt;
            raw = tag.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const qsizetype from = i;
            while (i < tag.size() && !space(i) && tag.at(i) != u'>')
                ++i;
            raw = tag.mid(from, i - from);
        }
        if (attribute.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString value;
        for (qsizetype k = 0; k < raw.size(); ++k) {
            const bool reference = raw.at(k) == u'&' && k + 1 < raw.size() &&
                                   (raw.at(k + 1).isLetterOrNumber() || raw.at(k + 1) == u'#');
            if (!reference) {
                value += raw.at(k);
                continue;
            }
            const qsizetype semi = raw.indexOf(QLatin1Char(';'), k);
            if (semi < 0)
                return std::nullopt;
            const QString ref = raw.mid(k + 1, semi - k - 1);
            static const QList<std::pair<QString, QChar>> named{
                {"quot", u'"'}, {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}};
            bool known = false;
            for (const auto& [n, c] : named)
                if (ref == n) {
                    value += c;
                    known = true;
                }
            if (!known && ref.startsWith(u'#')) {
                bool ok = false;
                const uint code = ref.startsWith(QStringLiteral("#x"), Qt::CaseInsensitive)
                                      ? ref.mid(2).toUInt(&ok, 16)
                                      : ref.mid(1).toUInt(&ok, 10);
                if (ok) {
                    value += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
                    known = true;
                }
            }
            if (!known)
                return std::nullopt;
            k = semi;
        }
        return value;
    }
    return std::nullopt;
}
