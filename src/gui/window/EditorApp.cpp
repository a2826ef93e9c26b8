#include "gui/window/EditorApp.h"

#include "core/app/Allocator.h"
#include "core/app/OutsideFiles.h"
#include "core/app/Product.h"
#include "core/session/EndSignals.h"
#include "gui/preview/PreviewEngine.h"
#include "gui/window/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include <cstdio>

namespace {

QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help, version and errors go out without a window.
int answer(const CommandLine& line)
{
    const QByteArray text = line.text.toLocal8Bit();
    FILE* to = line.ask == CommandLine::Ask::Error ? stderr : stdout;
    std::fwrite(text.constData(), 1, size_t(text.size()), to);
    std::fflush(to);
    return line.ask == CommandLine::Ask::Error ? 1 : 0;
}

}  // namespace

int runEditor(int argc, char** argv, const EditorHooks& hooks)
{
    tuneAllocator();
    // Help, version and usage errors need no display: the command line is
    // read without the toolkit's own options (-platform, -style, ...) first,
    // and again once the toolkit has taken them.
    const QString directory = QDir::currentPath();
    const CommandLine early =
        parseCommandLine(withoutToolkitOptions(argumentList(argc, argv)), directory);
    if (early.ask != CommandLine::Ask::Run)
        return answer(early);

    preparePreviewEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(productName());
    QApplication::setApplicationVersion(productVersion());
    // The desktop entry the window belongs to (its icon in a task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tagloom.Tagloom"));
    const CommandLine line = parseCommandLine(QApplication::arguments(), directory);
    if (line.ask != CommandLine::Ask::Run)
        return answer(line);
    // Dialogs and toolbars use the desktop's sans-serif face at 8 points.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    QApplication::setFont(font);

    MainWindow window;
    const EndSignals endSignals([&window](int) { window.endForSignal(); });
    window.show();
    if (hooks.shown)
        hooks.shown(window);
    // Before the recovery question, so that the pages it brings back go to free pages.
    window.openFiles(line.files);
    window.offerRecovery();
    // A signal during the question ended the loops that ran; none is started again.
    if (window.ending())
        return 0;
    if (hooks.started)
        hooks.started(window);
    return app.exec();
}
