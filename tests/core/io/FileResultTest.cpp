/*
 * Makes several kinds of Qt file fail to open and checks the kind and the words that
 * FileResult::fromDevice draws from each. The rows share one loop, with the way of opening stored
 * beside the file. A file that has not failed at all is tried last.
 */
#include "core/io/FileResult.h"
#include "support/TempDirTest.h"

#include <QSaveFile>
#include <QTemporaryFile>

#include <functional>
#include <memory>

namespace {

// Where a Qt file failed, only its words are left of the error number: they
// read as the same kind the number has.
TEST(FileResult, AQtFilesWordsReadAsTheKindOfItsError)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const struct {
        const char* name;
        // A callable for each row, since the temporary file is opened through its own open()
        // without a mode and the others need one.
        std::function<bool(QFileDevice&)> open;
        // Held by base pointer so that three Qt classes fit one table; they can't be copied, so
        // the loop takes each row by reference.
        std::unique_ptr<QFileDevice> file;
        FileResult::Kind kind;
        const char* text;
    } cases[] = {
        {"a missing file read", [](QFileDevice& f) { return f.open(QIODevice::ReadOnly); },
         std::make_unique<QFile>(dir.filePath("missing.html")), FileResult::Kind::Missing,
         "No such file or directory"},
        {"a folder written", [](QFileDevice& f) { return f.open(QIODevice::WriteOnly); },
         std::make_unique<QFile>(dir.filePath("folder")), FileResult::Kind::NotRegular,
         "Is a directory"},
        {"a new file in a missing folder",
         [](QFileDevice& f) { return static_cast<QTemporaryFile&>(f).open(); },
         std::make_unique<QTemporaryFile>(dir.filePath("gone/.new-XXXXXX")),
         FileResult::Kind::Missing, "No such file or directory"},
        {"a document saved into a missing folder",
         [](QFileDevice& f) { return f.open(QIODevice::WriteOnly); },
         std::make_unique<QSaveFile>(dir.filePath("gone/page.html")), FileResult::Kind::Missing,
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        // The open has to fail first, or the device would have no error to read.
        ASSERT_FALSE(c.open(*c.file)) << c.name;
        const FileResult result = FileResult::fromDevice(*c.file);
        EXPECT_EQ(result.kind(), c.kind) << c.name;
        EXPECT_EQ(result.text(), c.text) << c.name;
    }
    // A failure with no error of its own is still one.
    QFile fine(dir.filePath("folder"));
    // This file was never opened and so carries no error; the result must be IoError and not a
    // success.
    EXPECT_EQ(FileResult::fromDevice(fine).kind(), FileResult::Kind::IoError);
}

}  // namespace
