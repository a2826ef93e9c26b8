// Opens and saves that fail, each on a real file system, through the real
// window: the message panel says the command's own text and beside it the
// file's name and what the system said, and no file is touched.
#include "core/pages/DocumentCodec.h"
#include "core/pages/PageCommands.h"
#include "gui/MainWindowFixture.h"
#include "support/CaseName.h"
#include "support/SmallFilesystem.h"

#include <QLabel>

#include <cstring>
#include <linux/capability.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Root reads and writes past the permission bits by two capabilities. The
// thread that makes it (the window's) goes without them while it lives, so
// the bits stand in its way as they stand in any user's; other users have
// none to give up.
class WithoutFilePowers {
public:
    WithoutFilePowers()
    {
        if (::geteuid() != 0) {
            given_ = true;
            return;
        }
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved_, sizeof lowered);
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        given_ = dropped_;
    }
    ~WithoutFilePowers()
    {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    WithoutFilePowers(const WithoutFilePowers&) = delete;
    WithoutFilePowers& operator=(const WithoutFilePowers&) = delete;

    // Whether the permission bits now hold for this thread.
    bool given() const { return given_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
    bool given_ = false;
};

enum class Command { Open, Drop, Save };
enum class Fault { FullDisk, ReadOnly, NoPermission, Directory, Pipe, TooLarge };

struct Failure {
    const char* name;
    Command command;  // File > Open, a drop on the window, Save of the page opened from the file
    Fault fault;
    const char* file;
    const char* status;  // the command's own text
    const char* reason;  // what the system said, beside it after the file's name
};

std::ostream& operator<<(std::ostream& os, const Failure& f) { return os << f.name; }

const Failure kFailures[] = {
    {"save onto a full disk", Command::Save, Fault::FullDisk, "page.html", "Error occured in save.",
     "No space left on device"},
    {"save onto a read-only mount", Command::Save, Fault::ReadOnly, "page.html",
     "Error occured in save.", "Read-only file system"},
    {"open without permission", Command::Open, Fault::NoPermission, "page.html",
     "Did not open file", "Permission denied"},
    {"save without permission", Command::Save, Fault::NoPermission, "page.html",
     "Error occured in save.", "Permission denied"},
    {"open of a directory", Command::Drop, Fault::Directory, "folder.html", "Did not open file",
     "Is a directory"},
    {"open of a pipe", Command::Open, Fault::Pipe, "pipe.html", "Did not open file", "Is a pipe"},
    {"open of a file past the limit", Command::Open, Fault::TooLarge, "huge.html",
     "Did not open file", "File too large"},
};

// Every entry of a folder as it stands: its name, kind, mode, size, time of
// change and file, and a small regular file's bytes. A pipe is never opened.
QString entries(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString file = folder + QLatin1Char('/') + name;
        struct stat st;
        if (::lstat(QFile::encodeName(file).constData(), &st) != 0) {
            out << name + " gone";
            continue;
        }
        QString line = QStringLiteral("%1 mode %2 size %3 changed %4.%5 file %6")
                           .arg(name)
                           .arg(st.st_mode, 0, 8)
                           .arg(st.st_size)
                           .arg(st.st_mtim.tv_sec)
                           .arg(st.st_mtim.tv_nsec)
                           .arg(st.st_ino);
        if (S_ISREG(st.st_mode) && st.st_size <= 64 * 1024) {
            QFile f(file);
            line += f.open(QIODevice::ReadOnly) ? " bytes " + QString::fromLatin1(f.readAll().toHex())
                                                : QStringLiteral(" unreadable");
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

class FailedFiles : public MainWindowTest, public ::testing::WithParamInterface<Failure> {
protected:
    void TearDown() override
    {
        // Whatever a row took away, the folder can go again.
        if (!folder_.isEmpty())
            ::chmod(QFile::encodeName(folder_ + "/page.html").constData(), 0644);
        fs_.reset();
        MainWindowTest::TearDown();
    }
    // The documents' folder: a small file system of its own where the fault
    // needs one (as root), else a folder of the test's own.
    bool makeFolder(bool mounted)
    {
        if (mounted) {
            fs_ = std::make_unique<SmallFilesystem>(path("small"), "size=1m");
            if (!fs_->mounted())
                return false;
            folder_ = fs_->path();
        } else {
            folder_ = path("docs");
            EXPECT_TRUE(QDir().mkpath(folder_));
        }
        return true;
    }
    QString file(const char* name) const { return folder_ + QLatin1Char('/') + name; }
    void openThroughTheDialog(const QString& name)
    {
        answerFileDialog(name);
        action("Open")->trigger();
    }
    void makeFault(const Failure& f)
    {
        const QByteArray name = QFile::encodeName(file(f.file));
        switch (f.fault) {
        case Fault::FullDisk:
            fs_->fill();
            break;
        case Fault::ReadOnly:
            ASSERT_TRUE(fs_->remount("size=1m", true));
            break;
        case Fault::NoPermission:
            ASSERT_EQ(::chmod(name.constData(), f.command == Command::Save ? 0444 : 0), 0);
            break;
        case Fault::Directory:
            ASSERT_EQ(::mkdir(name.constData(), 0755), 0);
            break;
        case Fault::Pipe:
            ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
            break;
        case Fault::TooLarge: {
            // Sparse: it takes no room, and must not be read.
            QFile huge(file(f.file));
            ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
            ASSERT_TRUE(huge.resize(kDocumentLimit + 1));
            break;
        }
        }
    }

    std::unique_ptr<SmallFilesystem> fs_;
    QString folder_;
};

TEST_P(FailedFiles, SayWhyBesideTheirTextAndTouchNoFile)
{
    const Failure& f = GetParam();
    const bool mounted = f.fault == Fault::FullDisk || f.fault == Fault::ReadOnly;
    if (!makeFolder(mounted))
        GTEST_SKIP() << "no small filesystem can be mounted here (it needs root)";
    ASSERT_FALSE(HasFatalFailure());
    QFile page(file("page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    ASSERT_EQ(page.write("<P>old</P>\n"), 11);
    page.close();
    if (f.command == Command::Save) {
        openThroughTheDialog(file("page.html"));
        ASSERT_EQ(fileNameBox(), file("page.html"));
        QTest::keyClicks(editor(), "new ");
    } else {
        // A saved page: Open asks nothing before the file dialog.
        editor()->setText("the page before");
        window->pageCommands().pages().setSaved(1, true);
    }
    const QString textBefore = editor()->text();
    makeFault(f);
    ASSERT_FALSE(HasFatalFailure());
    const QString before = entries(folder_);
    {
        std::unique_ptr<WithoutFilePowers> bitsHold;
        if (f.fault == Fault::NoPermission) {
            bitsHold = std::make_unique<WithoutFilePowers>();
            if (!bitsHold->given())
                GTEST_SKIP() << "root's file capabilities cannot be given up here";
        }
        switch (f.command) {
        case Command::Open:
            openThroughTheDialog(file(f.file));
            break;
        case Command::Drop:
            window->openFiles({file(f.file)});
            break;
        case Command::Save:
            action("save")->trigger();
            break;
        }
    }
    const QString line = QStringLiteral("%1  %2: %3").arg(f.status, f.file, f.reason);
    EXPECT_EQ(window->status(), f.status);
    auto* panel = find<QLabel>("statusbar");
    EXPECT_EQ(panel->text(), line);
    EXPECT_TRUE(panel->toolTip().endsWith("  " + line)) << panel->toolTip().toStdString();
    // Nothing on the page or on disk changed.
    EXPECT_EQ(editor()->text(), textBefore);
    EXPECT_EQ(entries(folder_), before);
    if (f.command == Command::Save) {
        EXPECT_TRUE(button("SSCommand1")->property("unsavedMark").toBool());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FailedFiles, ::testing::ValuesIn(kFailures), caseName<Failure>);

}  // namespace
