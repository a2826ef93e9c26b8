#include "Colouring.h"

#include "Drive.h"
#include "Pages.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageEditor.h"
#include "pages/PageCommands.h"

#include <QScrollBar>
#include <QCoreApplication>
#include <QTest>

std::vector<Row> runColouring(const QString& dir, double scale)
{
    const auto size = [scale](qsizetype bytes) { return qsizetype(bytes * scale); };
    std::vector<Row> rows;
    auto w = newWindow(dir);
    PageEditor* page = w->activeEditor();
    auto* scroll = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    const auto colouring = [&w](bool on) {
        for (const char* name : {"textscroll", "textnoscroll"})
            w->findChild<PageEditor*>(QLatin1String(name))->setColouring(on);
    };
    // What the person waits for: the work, then what the window paints for it.
    const auto shown = [](const std::function<void()>& work) {
        return [work] {
            work();
            QCoreApplication::processEvents();
        };
    };
    // The same work with colouring on (ours) and off (the floor), by turns.
    const auto onAndOff = [&](int runs, const std::function<void()>& prepare,
                              const std::function<void()>& work) {
        const auto side = [&](bool on) -> Timed {
            return {[&colouring, &prepare, on] {
                        colouring(on);
                        if (prepare)
                            prepare();
                        // The page as it is shown before the work, painted.
                        QCoreApplication::processEvents();
                    },
                    shown(work)};
        };
        return interleavedMs(runs, side(true), side(false));
    };
    const auto row = [&rows](const char* name, qsizetype bytes, const Medians& m, double target) {
        rows.push_back({QLatin1String(name), mb(bytes / double(MB)), m.ours, m.floor, target});
    };

    const QString text = htmlPage(size(20 * MB));
    const QString path = dir + QStringLiteral("/colour.html");
    writeBytes(path, text.toUtf8());
    const qsizetype bytes = text.toUtf8().size();
    row("Colouring on: open a document", bytes, onAndOff(5, [&] {
        page->setText(QString());
        w->pageCommands().pages().setSaved(1, true);
    }, [&] { openThroughDialog(*w, path); }), 1.1);

    page->setFocus();
    const auto atEnd = [&] {
        page->setSelStart(page->length());
        page->ensureCursorVisible();
        page->viewport()->repaint();
    };
    const auto type = [page] { QTest::keyClick(page, Qt::Key_X); };
    row("Colouring on: one typed character at the end", bytes, onAndOff(31, atEnd, type), 1.2);

    const QString line = htmlLine(size(MB));
    page->setText(line);
    const auto inMiddle = [&] {
        page->setSelStart(page->length() / 2);
        page->ensureCursorVisible();
        page->viewport()->repaint();
    };
    row("Colouring on: one typed character in a long line", line.toUtf8().size(),
        onAndOff(31, inMiddle, type), 1.2);

    const QString a = htmlPage(size(10 * MB), 11);
    const QString b = htmlPage(size(10 * MB), 12);
    scroll->setValue(1);
    page->setText(a);
    scroll->setValue(2);
    page->setText(b);
    row("Colouring on: page switch between two pages", a.toUtf8().size(), onAndOff(9, nullptr, [&] {
        scroll->setValue(scroll->value() == 1 ? 2 : 1);
    }), 1.1);
    page->setText(QString());
    scroll->setValue(scroll->value() == 1 ? 2 : 1);
    page->setText(QString());

    const QString words = pageWithWord(size(10 * MB), int(100000 * scale), QStringLiteral("zebra"));
    row("Colouring on: replace, no confirmation, 100000 matches", words.toUtf8().size(),
        onAndOff(9, [&] { page->setText(words); }, [&] {
            replaceThroughDialog(*w, QStringLiteral("zebra"), QStringLiteral("horse"));
        }), 1.1);
    page->setText(QString());
    return rows;
}
