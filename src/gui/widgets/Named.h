#pragma once

#include <QObject>
#include <QString>

// A new control with the name tests and hints find it by.
template <typename W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
