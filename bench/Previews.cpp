#include "Previews.h"

#include "Drive.h"
#include "Pages.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

// The pause the preview waits for before it shows the page again.
constexpr int kPauseMs = 300;

// The window is in the preview's module: seen here as a widget.
QWidget* previewOf(MainWindow& w)
{
    return w.findChild<QWidget*>(QStringLiteral("preview"));
}

// Until the preview has shown the page as it is now.
bool waitForPreview(QSignalSpy& shown)
{
    return !shown.isEmpty() || shown.wait(60000);
}

// Document > Preview on `text`, once it is shown.
bool openPreview(MainWindow& w, const QString& text)
{
    w.activeEditor()->setText(text);
    action(w, "preview")->trigger();
    QWidget* preview = previewOf(w);
    if (!preview || !preview->property("engineRunning").toBool())
        return false;
    QSignalSpy shown(preview, SIGNAL(updated(bool)));
    return waitForPreview(shown);
}

}  // namespace

std::vector<Row> runPreviews(const QString& dir, double scale)
{
    std::vector<Row> rows;
    const QString text = htmlPage(qsizetype(MB * scale));
    const QString size = mb(text.toUtf8().size() / double(MB));

    auto w = newWindow(dir);
    if (!openPreview(*w, text)) {
        std::printf("The preview did not start.\n");
        return {{QStringLiteral("Preview: did not start"), size, 1, 0, 0}};
    }
    auto off = newWindow(dir);
    off->activeEditor()->setText(text);
    PageEditor* page = w->activeEditor();
    PageEditor* offPage = off->activeEditor();
    for (PageEditor* p : {page, offPage}) {
        while (!p->coloursSettled())
            QApplication::processEvents(QEventLoop::AllEvents);
        p->setSelStart(p->length());
    }
    const Medians type = interleavedMs(31, {nullptr, [&] { QTest::keyClick(page, Qt::Key_X); }},
                                       {nullptr, [&] { QTest::keyClick(offPage, Qt::Key_X); }});
    rows.push_back({QStringLiteral("One typed character, Preview open vs closed"), size, type.ours,
                    type.floor, 1.05});
    rows.back().rounds = type.rounds;
    off.reset();

    // From the pause to the load finished: a keystroke, then the preview's
    // wait, then its load; the wait is left out.
    for (const qsizetype bytes : {qsizetype(100 * 1024), MB}) {
        const QString pageText = htmlPage(qsizetype(bytes * scale), 2);
        QSignalSpy first(previewOf(*w), SIGNAL(updated(bool)));
        page->setText(pageText);
        page->setSelStart(page->length());
        if (!waitForPreview(first))
            std::printf("The preview did not show the page.\n");
        std::vector<double> times;
        for (int i = 0; i < 11; ++i) {
            QSignalSpy shown(previewOf(*w), SIGNAL(updated(bool)));
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(page, Qt::Key_X);
            waitForPreview(shown);
            times.push_back(double(timer.nsecsElapsed()) / 1e6 - kPauseMs);
        }
        rows.push_back({QStringLiteral("Pause in typing to the preview's load finished"),
                        mb(pageText.toUtf8().size() / double(MB)), median(times), 0, 0});
    }
    return rows;
}

void printPauseRows(const std::vector<Row>& rows)
{
    std::printf("\n%-58s %10s %10s\n", "preview (reported, no target)", "size", "median ms");
    for (const Row& r : rows)
        std::printf("%-58s %10s %10.1f\n", qPrintable(r.name), qPrintable(r.size), r.ours);
}
