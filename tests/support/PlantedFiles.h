#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

// What another user can plant where the editor keeps a file of its own.
enum class Planted { LinkOut, OtherUsers, Pipe, LinkToZero };

inline std::ostream& operator<<(std::ostream& os, Planted p)
{
    const char* names[] = {"a link to a private file", "another user's file", "a pipe",
                           "a link to /dev/zero"};
    return os << names[int(p)];
}

inline const Planted kPlantedKinds[] = {Planted::LinkOut, Planted::OtherUsers, Planted::Pipe,
                                        Planted::LinkToZero};

// What the planted file holds, where it can be read.
inline const QByteArray kForeignText = "someone else's text";

// Plants `kind` at `path`; `privateFile` is the user's file a link points at,
// which must come through untouched. Sets *skip when this user cannot plant
// that kind (another user's file needs root).
inline void plant(Planted kind, const QString& path, const QString& privateFile, bool* skip)
{
    *skip = false;
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Planted::LinkOut:
        ASSERT_EQ(::symlink(QFile::encodeName(privateFile).constData(), name.constData()), 0);
        return;
    case Planted::OtherUsers: {
        if (::geteuid() != 0) {
            *skip = true;
            return;
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kForeignText);
        f.close();
        ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
        return;
    }
    case Planted::Pipe:
        ASSERT_EQ(::mkfifo(name.constData(), 0666), 0);
        return;
    case Planted::LinkToZero:
        ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0);
        return;
    }
}
