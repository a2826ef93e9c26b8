#pragma once

#include <QString>

class QFileDevice;

// What a read or a write of a file came to: done, or what stood in the way,
// in the words of the call that failed ("No space left on device"). It is
// taken from that call itself, never from a second look at the file.
class FileResult {
public:
    enum class Kind {
        Done,
        Missing,     // no such file, or no such folder on the way
        NotRegular,  // a folder, a pipe, a device
        TooLarge,    // past the limit the reader was given
        Denied,      // permission denied
        NoSpace,     // no room left, or the quota is used up
        ReadOnly,    // a read-only file system
        Foreign,     // one of the program's own files is someone else's
        IoError,     // the device failed, and anything else
        Unheld,      // the document's encoding cannot hold its text: not written
    };

    FileResult() = default;
    static FileResult done() { return FileResult(); }
    // What the system's error number says.
    static FileResult fromErrno(int error);
    // What a Qt file said when one of its calls failed (its errorString()).
    static FileResult fromDevice(const QFileDevice& file);
    static FileResult foreign();
    static FileResult tooLarge();
    static FileResult unheld();
    // `mode` is the st_mode of what stands there instead of a regular file.
    static FileResult notRegular(unsigned mode);

    Kind kind() const { return kind_; }
    bool ok() const { return kind_ == Kind::Done; }
    explicit operator bool() const { return ok(); }
    // The system's own words; empty when done.
    QString text() const { return text_; }
    // The words with the file's name before them: "p.html: Permission denied".
    QString about(const QString& path) const;

private:
    FileResult(Kind kind, QString text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_ = Kind::Done;
    QString text_;
};
