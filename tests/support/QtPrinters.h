/*
 * PrintTo overloads that GoogleTest picks by argument type when it prints a value in a failed
 * assertion.
 */
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// An empty list prints as { }, two items as { "a" "b" }.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& s : list)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}

// QRect(1, 2, 30, 40) prints as 1,2 30x40.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
