#pragma once

#include <QString>

// The program's name and version, as the About box and `tagloom --version`
// show them. The version comes from the build (CMakeLists.txt).
inline QString productName()
{
    return QStringLiteral("Tagloom");
}

inline QString productVersion()
{
    return QStringLiteral(TAGLOOM_VERSION);
}
