#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

// A small filesystem of its own (tmpfs), mounted for a test where the machine
// lets us (as root); mounted() says whether it is there, so a test can skip.
class SmallFilesystem {
public:
    // `options` as for mount -o: "size=1m", "size=1m,nr_inodes=16".
    SmallFilesystem(const QString& mountPoint, const char* options) : path_(mountPoint)
    {
        QDir().mkpath(mountPoint);
        mounted_ = geteuid() == 0 &&
                   ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0,
                           options) == 0;
    }
    ~SmallFilesystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return path_; }
    QString file(const QString& name) const { return path_ + QLatin1Char('/') + name; }

    bool remount(const char* options, bool readOnly = false)
    {
        return ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs",
                       MS_REMOUNT | (readOnly ? MS_RDONLY : 0), options) == 0;
    }

    // Takes every block that is left, in a file of its own.
    void fill() const
    {
        QFile filler(file(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    // Takes all the room but `bytes` (whole pages), in a file of its own.
    void leave(qint64 bytes) const
    {
        struct statvfs st;
        if (::statvfs(QFile::encodeName(path_).constData(), &st) != 0)
            return;
        qint64 take = qint64(st.f_bavail) * qint64(st.f_frsize) - bytes;
        QFile filler(file(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (take > 0) {
            const qint64 n = std::min<qint64>(take, block.size());
            if (filler.write(block.constData(), n) != n)
                return;
            take -= n;
        }
    }
    // Takes every inode that is left, in empty files.
    void fillInodes() const
    {
        for (int i = 0;; ++i) {
            QFile f(file(QStringLiteral(".inode%1").arg(i)));
            if (!f.open(QIODevice::WriteOnly))
                return;
        }
    }

    // Gives back what fill() and fillInodes() took.
    void release() const
    {
        QDir dir(path_);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (name == QLatin1String(".filler") || name.startsWith(QLatin1String(".inode")))
                dir.remove(name);
        }
    }

    // The files there, hidden ones too, but what fill() and fillInodes() made.
    QStringList files(const QString& folder = QString()) const
    {
        QStringList names;
        const QDir dir(folder.isEmpty() ? path_ : file(folder));
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (name != QLatin1String(".filler") && !name.startsWith(QLatin1String(".inode")))
                names << name;
        }
        return names;
    }

private:
    QString path_;
    bool mounted_ = false;
};
