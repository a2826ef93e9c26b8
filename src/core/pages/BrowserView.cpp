#include "core/pages/BrowserView.h"

#include "core/pages/DocumentCodec.h"
#include "core/pages/PageCommands.h"
#include "core/pages/Utf8Declaration.h"

#include "core/io/OwnerLock.h"
#include "core/screen/EditSurface.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kPrefix = QStringLiteral("tagloom-view-");
// A folder is made under another name and takes its own only once its lock
// is held, so that a folder still being made is never taken for one left.
const QString kMaking = QStringLiteral("tagloom-making-");
}  // namespace

// Made by the toolkit for this user alone (mode 0700), in the system's
// temporary folder, and locked before it takes its name.
std::unique_ptr<OwnerLock> BrowserView::makeFolder()
{
    const QString temp = QDir::tempPath() + QLatin1Char('/');
    for (int attempt = 0; attempt < 5; ++attempt) {
        QTemporaryDir making(temp + kMaking + QStringLiteral("XXXXXX"));
        if (!making.isValid())
            return nullptr;
        OwnerLock::Result taken = OwnerLock::take(making.path() + QLatin1Char('/'));
        if (!taken.lock)
            return nullptr;
        const QString folder = temp + kPrefix + QDir(making.path()).dirName().mid(kMaking.size());
        // Never over a folder of that name already there.
        if (::renameat2(AT_FDCWD, QFile::encodeName(making.path()).constData(), AT_FDCWD,
                        QFile::encodeName(folder).constData(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        making.setAutoRemove(false);
        taken.lock->movedTo(folder + QLatin1Char('/'));
        return std::move(taken.lock);
    }
    return nullptr;
}

BrowserView::BrowserView() = default;

BrowserView::~BrowserView()
{
    if (!copies_)
        return;
    const QString folder = copies_->folder();
    QDir(folder).removeRecursively();
    copies_.reset();
}

void BrowserView::removeAbandoned()
{
    const QDir temp(QDir::tempPath());
    const QStringList names =
        temp.entryList({kPrefix + QLatin1Char('*'), kMaking + QLatin1Char('*')},
                       QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString folder = temp.filePath(name) + QLatin1Char('/');
        struct stat st;
        // Only a folder of this user's, not a link to one.
        if (::lstat(QFile::encodeName(folder.chopped(1)).constData(), &st) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        OwnerLock::Result taken = OwnerLock::take(folder, false);
        if (!taken.lock)
            continue;
        QDir(folder).removeRecursively();
    }
}

std::optional<BrowserView::Shown> BrowserView::fileFor(PageCommands& pages,
                                                        const EditSurface& page,
                                                        const QString& fileName)
{
    if (pages.showsFileAsOnDisk())
        return Shown{fileName, false};
    if (!copies_) {
        copies_ = makeFolder();
        if (!copies_)
            return std::nullopt;
    }
    // One folder a page, so that two pages of the same name do not meet.
    const int number = pages.currentPage();
    const QString folder = copies_->folder() + QString::number(number);
    if (!QDir().mkpath(folder))
        return std::nullopt;
    QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("page%1.html").arg(number);
    const QString path = folder + QLatin1Char('/') + name;
    // The bytes a save would write, so the browser reads the page's own encoding.
    DocumentFormat format = pages.pages().format(number);
    FileResult written = writeDocument(path, page, format);
    if (written.kind() == FileResult::Kind::Unheld) {
        // What a save in UTF-8 would write: the copy is the browser's alone.
        DocumentFormat utf8 = format;
        utf8.encoding = TextEncoding::Utf8;
        const QString text = page.text();
        written = writeDocument(path, withEdits(text, utf8DeclarationEdits(text)), utf8);
    }
    if (!written.ok())
        return std::nullopt;
    return Shown{path, true};
}

QString BrowserView::folder() const
{
    return copies_ ? copies_->folder().chopped(1) : QString();
}
