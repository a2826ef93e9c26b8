// Renders the main window and each of its menus to PNG files, for looking at
// the program without a window manager: tagloom_shots OUTDIR
#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    QApplication::setFont(font);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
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
        app.quit();
    });
    return app.exec();
}
