#include "AllWritingHelps.h"

#include "Drive.h"
#include "Pages.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

std::vector<Row> runAllWritingHelps(const QString& dir, double scale)
{
    const auto size = [scale](qsizetype bytes) { return qsizetype(bytes * scale); };
    // Two windows, so that no gutter comes and goes between the turns.
    auto on = newWindow(dir);
    auto off = newWindow(dir);
    for (const char* help : {"closetags", "completenames", "linenumbers"})
        action(*on, help)->trigger();
    // The gutter takes room from the text: the window without it is made as
    // much narrower, so that both wrap their lines at the same width and the
    // rows compare what the helps cost, not what a narrower page costs.
    QApplication::processEvents();
    const int gutter = on->activeEditor()->viewport()->width();
    off->resize(off->width() - (off->activeEditor()->viewport()->width() - gutter), off->height());
    QApplication::processEvents();
    if (off->activeEditor()->viewport()->width() != gutter)
        std::printf("(the page without the helps is %d pixels wide, with them %d)\n",
                    off->activeEditor()->viewport()->width(), gutter);

    const struct {
        const char* name;
        QString page;
    } pages[] = {
        {"20 MB page", htmlPage(size(20 * MB), 41)},
        {"1 MB line", htmlLine(size(MB), 42)},
    };
    std::vector<Row> rows;
    for (const auto& p : pages) {
        // In text, and in a start tag's value, where the frame is sought.
        const QString page = p.page.left(p.page.size() / 2) + QStringLiteral("<div title=\"ab\">") +
                             p.page.mid(p.page.size() / 2);
        const int inTag = int(page.indexOf(QStringLiteral("title=\"ab\""))) + 8;
        for (MainWindow* w : {on.get(), off.get()}) {
            w->activeEditor()->setText(page);
            w->activeEditor()->setFocus();
            while (!w->activeEditor()->coloursSettled())
                QApplication::processEvents(QEventLoop::AllEvents);
        }
        for (const auto& [where, at] : {std::pair{"in text", inTag - 40}, std::pair{"in a start tag", inTag}}) {
            for (MainWindow* w : {on.get(), off.get()})
                w->activeEditor()->setSelStart(at);
            QApplication::processEvents();
            const auto type = [](MainWindow* w) {
                return Timed{nullptr, [w] {
                                 QTest::keyClick(w->activeEditor(), Qt::Key_X);
                                 QApplication::processEvents();
                             }};
            };
            const Medians m = interleavedMs(101, type(on.get()), type(off.get()));
            rows.push_back({QStringLiteral("All four writing helps: one typed character %1, %2, on vs off")
                                .arg(QLatin1String(where), QLatin1String(p.name)),
                            mb(page.toUtf8().size() / double(MB)), m.ours, m.floor, 1.1});
            rows.back().rounds = m.rounds;
        }
        for (MainWindow* w : {on.get(), off.get()})
            w->activeEditor()->setText(QString());
    }
    return rows;
}
