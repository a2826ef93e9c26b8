/*
 * Measures this program from outside, each time in a fresh child process, because the kernel's
 * peak covers a process's whole life and would mix the modes. peakKiB starts the program again
 * with --memory; that child goes through memoryRun, and its printed number travels back over
 * standard output. startupRounds does the same with --startup and startupRun, but takes only the
 * time the child lives and reads nothing from it.
 */
#include "Memory.h"

#include "Harness.h"
#include "Pages.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

namespace {

// Gives -1 when the file can't be opened or has no such line. From "VmHWM:  2048 kB" it drops the
// six characters of the label, trims, and keeps 2048, the part before the unit.
qint64 peakFromProc()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

}  // namespace

int startupRun(const QString& mode, const QString& dir)
{
    QDir::setCurrent(dir);
    // Settings left by an earlier child would change what this one loads, so each starts without
    // them.
    QFile::remove(dir + QStringLiteral("/tglm.ini"));
    if (mode == QLatin1String("bare")) {
        QMainWindow window;
        window.setCentralWidget(new QPlainTextEdit(&window));
        window.resize(575, 372);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QCoreApplication::processEvents();
    } else {
        MainWindow window;
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QCoreApplication::processEvents();
    }
    return 0;
}

Medians startupRounds(const QString& program, const QString& dir, int rounds)
{
    const auto start = [&program, &dir](const char* mode) -> Timed {
        // The mode is copied because start has returned by the time this runs; program and dir
        // outlive the rounds and are held by reference.
        return {nullptr, [&program, &dir, mode] {
            QProcess child;
            child.start(program, {QStringLiteral("--startup"), QLatin1String(mode), dir});
            child.waitForFinished(60000);
        }};
    };
    return interleavedMs(rounds, start("ours"), start("bare"));
}

int memoryRun(const QString& mode, const QString& dir, qint64 pageBytes)
{
    QDir::setCurrent(dir);
    QFile::remove(dir + QStringLiteral("/tglm.ini"));
    if (mode == QLatin1String("bare")) {
        QMainWindow window;
        auto* edit = new QPlainTextEdit(&window);
        window.setCentralWidget(edit);
        window.resize(575, 372);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        edit->setPlainText(htmlPage(pageBytes, 1));
        QTest::qWait(10);
    } else {
        MainWindow window;
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        auto* scroll = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        // "one": the same window holding a single page, the reference for the page set.
        const int pages = mode == QLatin1String("one") ? 1 : 100;
        for (int page = 1; page <= pages; ++page) {
            // Comes before activeEditor is asked for, so that the text goes to the page just
            // chosen.
            scroll->setValue(page);
            PageEditor* editor = window.activeEditor();
            editor->setText(htmlPage(pageBytes, unsigned(page)));
            // Typed on, as a person works: each page's edit history holds steps.
            editor->setFocus();
            editor->setSelStart(editor->length() / 2);
            QTest::keyClicks(editor, QStringLiteral("<b>typed</b>"));
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::keyClicks(editor, QStringLiteral("more"));
        }
        // A second pass, now that the pages hold text and history. With a single page the value
        // stays at 1 and nothing switches.
        for (int page = 1; page <= pages; ++page)
            scroll->setValue(page);
        QTest::qWait(10);
    }
    // The peak never falls, so it can be read after the window is gone. Print nothing else here:
    // the parent parses the whole output as one number.
    std::printf("%lld\n", peakFromProc());
    return 0;
}

qint64 peakKiB(const QString& program, const QString& mode, const QString& dir, qint64 pageBytes)
{
    QProcess child;
    child.start(program, {QStringLiteral("--memory"), mode, dir, QString::number(pageBytes)});
    // False after ten minutes, or if the child never started. Output that isn't a number gives 0.
    if (!child.waitForFinished(600000))
        return -1;
    return child.readAllStandardOutput().trimmed().toLongLong();
}
