// Renders the main window, each of its menus and the windows that commands
// open to PNG files, for looking at the program without a window manager:
//   tagloom_shots OUTDIR [COMMAND...]
// Each COMMAND is the name of a menu entry; the window it opens is saved as
// OUTDIR/COMMAND.png and closed again.
#include "gui/preview/PreviewEngine.h"
#include "gui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

QWidget* newestWindow(const QList<QWidget*>& before)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !before.contains(w) && !qobject_cast<QMenu*>(w))
            return w;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    preparePreviewEngine();
    QApplication app(argc, argv);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    QApplication::setFont(font);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QStringList commands;
    for (int i = 2; i < argc; ++i)
        commands << QString::fromLocal8Bit(argv[i]);
    QDir().mkpath(out);

    const QString start = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    MainWindow window;
    QDir::setCurrent(start);
    window.show();
    QTimer::singleShot(300, [&] {
        window.grab().save(out + QStringLiteral("/Main.png"));
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            if (menu->actions().isEmpty())
                continue;
            menu->ensurePolished();
            menu->adjustSize();
            menu->grab().save(out + QLatin1Char('/') + menu->objectName() + QStringLiteral(".png"));
        }
        for (const QString& command : commands) {
            QAction* action = window.findChild<QAction*>(command);
            if (!action)
                continue;
            const QList<QWidget*> before = QApplication::topLevelWidgets();
            // A modal window is grabbed from inside its own event loop.
            QTimer::singleShot(200, [&, command, before] {
                if (QWidget* w = newestWindow(before)) {
                    w->grab().save(out + QLatin1Char('/') + command + QStringLiteral(".png"));
                    w->close();
                }
            });
            action->trigger();
            QEventLoop wait;
            QTimer::singleShot(300, &wait, &QEventLoop::quit);
            wait.exec();
        }
        app.quit();
    });
    return app.exec();
}
