#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagloom"));
    // Dialogs and toolbars use the desktop's sans-serif face at 8 points.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    QApplication::setFont(font);

    MainWindow window;
    window.show();
    return app.exec();
}
