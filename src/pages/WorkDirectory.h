#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

// Where this editor keeps its scratch and undo files. The first editor started
// in a directory holds the lock file tglm.lock there and uses the directory
// itself; an editor started while another runs there uses a private directory
// of its own inside it, so neither deletes the other's pages.
class WorkDirectory {
public:
    explicit WorkDirectory(const QString& programDirectory);
    ~WorkDirectory();

    // With a trailing '/'.
    QString path() const { return path_; }
    bool shared() const { return private_ == nullptr; }

private:
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QTemporaryDir> private_;
    QString path_;
};
