// The real editor, started by a test as a child process and driven from here.
//   tagloom_test_editor type     types on pages 1 to 3 (page 2 named two.html),
//                                prints "typed", then "ready" once the pages
//                                are on disk, and runs until it is ended
//   tagloom_test_editor idle     prints "ready" and runs until it is ended
//   tagloom_test_editor ok|cancel  answers the recovery question so, prints
//                                "asked: <caption>: <question>" when it was asked
//                                and each of pages 1 to 3 as "page <n> <saved>
//                                <file name>|<text>", then ends
//   tagloom_test_editor script   runs the commands read from standard input,
//                                one a line (see runCommand below), each
//                                answered by "done <command>"; prints "asked:
//                                <caption>: <question>" when a message box
//                                opens, which the command "answer ok|cancel"
//                                answers, and "started" once the recovery
//                                question is over. With TAGLOOM_TEST_KILL_AT_STEP=N
//                                in the environment the editor kills itself
//                                (SIGKILL) at the Nth step of a recovery,
//                                printing "step <n>" at each step before.
//   tagloom_test_editor place    prints where the window was put and what it
//                                must fit in, then ends:
//                                "window <x> <y> <width> <height>", "minimum <w> <h>",
//                                "screen <x> <y> <width> <height>" for each
//                                screen's available area, primary first
// Arguments after the mode are the editor's own command line.
#include "core/pages/PageCommands.h"
#include "core/pages/RecoverySteps.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/EditorApp.h"
#include "gui/window/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QLabel>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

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
                .arg(window.findChild<QLineEdit*>(QStringLiteral("filetext"))->text(), window.activeEditor()->text()));
    }
    // Ends as a window that closes does, without the close question.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

const char* endingName(LineEnding ending)
{
    switch (ending) {
    case LineEnding::CRLF:
        return "crlf";
    case LineEnding::CR:
        return "cr";
    case LineEnding::LF:
    case LineEnding::Paragraph:
        break;
    }
    return "lf";
}

// Every page that holds something, read without switching pages:
// "page <n> <saved> <file name> caret <c> <ending> seen <size>|<text>", a long
// text cut short with its length, line breaks as "\n".
void listPages(MainWindow& window)
{
    PageCommands& commands = window.pageCommands();
    PageSet& pages = commands.pages();
    for (int page = 1; page <= PageSet::kPageCount; ++page) {
        if (commands.pageIsFree(page))
            continue;
        const bool shown = page == commands.currentPage();
        QString text = window.activeEditor()->text();
        if (!shown && !pages.load(page, text).ok())
            text = QStringLiteral("(could not be read)");
        if (text.size() > 40)
            text = text.left(40) + QStringLiteral("...%1").arg(text.size());
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        say(QStringLiteral("page %1 %2 %3 caret %4 %5 seen %6|%7")
                .arg(page)
                .arg(pages.saved(page) ? "saved" : "unsaved")
                .arg(shown ? window.findChild<QLineEdit*>(QStringLiteral("filetext"))->text() : pages.fileName(page))
                .arg(shown ? window.activeEditor()->selStart() : pages.caretPosition(page))
                .arg(endingName(pages.format(page).lineEnding))
                .arg(pages.fileSeen(page).stamp.size)
                .arg(text));
    }
}

// The commands of the script mode; each ends with "done <command>".
void runCommand(MainWindow& window, const QString& line)
{
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    auto* scroll = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    if (command == QLatin1String("answer")) {
        // The message box open now.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(rest == QLatin1String("ok") ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    } else if (command == QLatin1String("type")) {
        QTest::keyClicks(window.activeEditor(), rest);
    } else if (command == QLatin1String("fill")) {
        // "fill <count> <text>": the page becomes <text> repeated, as a paste would make it.
        const int count = rest.section(QLatin1Char(' '), 0, 0).toInt();
        window.activeEditor()->setText(rest.section(QLatin1Char(' '), 1).repeated(count));
    } else if (command == QLatin1String("caret")) {
        window.activeEditor()->setSelStart(rest.toInt());
    } else if (command == QLatin1String("page")) {
        scroll->setValue(rest.toInt());
    } else if (command == QLatin1String("name")) {
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("filetext"));
        box->selectAll();
        QTest::keyClicks(box, rest);
    } else if (command == QLatin1String("open")) {
        window.openFiles({rest});
    } else if (command == QLatin1String("keep")) {
        say(QStringLiteral("kept %1").arg(window.pageCommands().keepForRecovery() ? 1 : 0));
    } else if (command == QLatin1String("status")) {
        // The panel, and what it said before, oldest first, without the times.
        auto* panel = window.findChild<QLabel*>(QStringLiteral("statusbar"));
        QStringList said;
        for (const QString& entry : panel->toolTip().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            said << entry.section(QStringLiteral("  "), 1, -1);
        say(QStringLiteral("status ") + panel->text());
        say(QStringLiteral("history ") + said.join(QStringLiteral(" | ")));
    } else if (command == QLatin1String("pages")) {
        listPages(window);
    } else if (command == QLatin1String("workdir")) {
        say(QStringLiteral("workdir ") + window.workDirectory());
    } else if (command == QLatin1String("close")) {
        // Answered as any question is; "done" comes once the window said yes or no.
        QTimer::singleShot(0, &window, [&window] {
            if (!window.close())
                say(QStringLiteral("done close"));
        });
        return;
    } else if (command == QLatin1String("quit")) {
        // Ends as a window that closes does, without the close question.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    say(QStringLiteral("done ") + command);
}

void readCommands(MainWindow& window)
{
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &window);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, &window, [&window, input, pending] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input->setEnabled(false);
            return;
        }
        pending->append(buffer, got);
        qsizetype end;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending->left(end));
            pending->remove(0, end + 1);
            runCommand(window, line);
        }
    });
    // Each message box is told once, and waits for its answer.
    auto* watch = new QTimer(&window);
    QObject::connect(watch, &QTimer::timeout, &window, [] {
        static QPointer<QMessageBox> told;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box != told) {
            told = box;
            say(QStringLiteral("asked: ") + box->windowTitle() + QStringLiteral(": ") + box->text());
        }
    });
    watch->start(10);
}

void killAtStep()
{
    const int at = std::atoi(std::getenv("TAGLOOM_TEST_KILL_AT_STEP"));
    setRecoveryStepHook([at] {
        static int step = 0;
        ++step;
        if (step == at)
            ::raise(SIGKILL);
        say(QStringLiteral("step %1").arg(step));
    });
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
    } else if (mode == "script") {
        if (std::getenv("TAGLOOM_TEST_KILL_AT_STEP"))
            killAtStep();
        hooks.shown = readCommands;
        hooks.started = [](MainWindow&) { say(QStringLiteral("started")); };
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
