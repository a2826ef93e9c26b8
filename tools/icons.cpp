// tagloom_icons OUTDIR SIZE...: the icon the About box draws, as the PNG
// files of a hicolor icon theme, OUTDIR/<SIZE>x<SIZE>/apps/tagloom.png.
// Runs at build time, without a display.
#include "gui/widgets/AppIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: tagloom_icons OUTDIR SIZE...\n");
        return 2;
    }
    for (const QString& size : arguments.mid(2)) {
        const int pixels = size.toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[1]).arg(pixels);
        if (pixels <= 0 || !QDir().mkpath(folder) ||
            !appIconPixmap(pixels).save(folder + QStringLiteral("/tagloom.png"), "PNG")) {
            std::fprintf(stderr, "tagloom_icons: cannot write the %s icon\n", qPrintable(size));
            return 1;
        }
    }
    return 0;
}
