// The real editor, started by a test as a child process and driven from here.
//   tagloom_test_editor type     types on pages 1 to 3 (page 2 named two.html),
//                                prints "typed", then "ready" once the pages
//                                are on disk, and runs until it is ended
//   tagloom_test_editor idle     prints "ready" and runs until it is ended
//   tagloom_test_editor ok|cancel  answers the recovery question so, prints
//                                "asked: <caption>: <question>" when it was asked
//                                and each of pages 1 to 3 as "page <n> <saved>
//                                <file name>|<text>", then ends
//   tagloom_test_editor place    prints where the window was put and what it
//                                must fit in, then ends:
//                                "window <x> <y> <width> <height>", "minimum <w> <h>",
//                                "screen <x> <y> <width> <height>" for each
//                                screen's available area, primary first
// Arguments after the mode are the editor's own command line.
#include "core/pages/PageCommands.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/EditorApp.h"
#include "gui/window/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void typePages(MainWindow& window)
{
    auto* scroll = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    for (int page = 1; page <= 3; ++page) {
        scroll->setValue(page);
        if (page == 2)
            QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("filetext")), "two.html");
        QTest::keyClicks(window.activeEditor(), QStringLiteral("text of page %1").arg(page));
    }
    say(QStringLiteral("typed"));
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &window] {
        if (QFileInfo::exists(window.workDirectory() + QStringLiteral("tmpindex.tlp"))) {
            poll->stop();
            say(QStringLiteral("ready"));
        }
    });
    poll->start(50);
}

QString rect(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void place(MainWindow& window)
{
    say(QStringLiteral("window ") + rect(QRect(window.pos(), window.size())));
    say(QStringLiteral("minimum %1 %2").arg(window.minimumWidth()).arg(window.minimumHeight()));
    say(QStringLiteral("screen ") + rect(QGuiApplication::primaryScreen()->availableGeometry()));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            say(QStringLiteral("screen ") + rect(screen->availableGeometry()));
    }
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void answer(QMessageBox::StandardButton button)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            say(QStringLiteral("asked: ") + box->windowTitle() + QStringLiteral(": ") + box->text());
            box->button(button)->click();
        }
    });
    timer->start(10);
}

void report(MainWindow& window)
{
    auto* scroll = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    for (int page = 1; page <= 3; ++page) {
        scroll->setValue(page);
        say(QStringLiteral("page %1 %2 %3|%4")
                .arg(page)
                .arg(window.pageCommands().pages().saved(page) ? "saved" : "unsaved")
                .arg(window.fileNameBox(), window.activeEditor()->text()));
    }
    // Ends as a window that closes does, without the close question.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

}  // namespace

int main(int argc, char** argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    EditorHooks hooks;
    if (mode == "type") {
        hooks.started = typePages;
    } else if (mode == "place") {
        hooks.started = place;
    } else if (mode == "idle") {
        hooks.started = [](MainWindow&) { say(QStringLiteral("ready")); };
    } else {
        hooks.shown = [mode](MainWindow&) {
            answer(mode == "ok" ? QMessageBox::Ok : QMessageBox::Cancel);
        };
        hooks.started = report;
    }
    // What follows the mode is the editor's own command line.
    if (argc < 2)
        return runEditor(argc, argv, hooks);
    argv[1] = argv[0];
    return runEditor(argc - 1, argv + 1, hooks);
}
