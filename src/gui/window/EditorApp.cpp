#include "gui/window/EditorApp.h"

#include "core/session/EndSignals.h"
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QFontDatabase>

int runEditor(int argc, char** argv, const EditorHooks& hooks)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagloom"));
    // Dialogs and toolbars use the desktop's sans-serif face at 8 points.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    QApplication::setFont(font);

    MainWindow window;
    const EndSignals endSignals([&window](int) { window.endForSignal(); });
    window.show();
    if (hooks.shown)
        hooks.shown(window);
    window.offerRecovery();
    // A signal during the question ended the loops that ran; none is started again.
    if (window.ending())
        return 0;
    if (hooks.started)
        hooks.started(window);
    return app.exec();
}
