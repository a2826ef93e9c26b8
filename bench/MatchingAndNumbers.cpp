#include "MatchingAndNumbers.h"

#include "Drive.h"
#include "Pages.h"
#include "core/text/TagPartner.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QTest>

#include <cstdio>

namespace {

constexpr double kTarget = 1.1;

// Where the caret types: inside the value of a start tag whose end tag lies
// `gap` characters on, so that every keystroke finds the frame that far away
// (none when the gap is past the reach: the whole reach is read each time).
// The tags between are of other names.
QString withFarPair(const QString& page, int gap)
{
    const qsizetype middle = page.size() / 2;
    const QString between = page.mid(middle, gap);
    return page.left(middle) + QStringLiteral("<section title=\"ab\">") + between +
           QStringLiteral("</section>") + page.mid(middle + gap);
}

}  // namespace

std::vector<Row> runMatchingAndNumbers(const QString& dir, double scale)
{
    const auto size = [scale](qsizetype bytes) { return qsizetype(bytes * scale); };
    auto on = newWindow(dir);
    auto off = newWindow(dir);
    action(*on, "linenumbers")->trigger();

    struct Case {
        const char* name;
        QString page;
        int gap;
    };
    const int near = kPartnerReach / 2;
    const int far = kPartnerReach + 1000;
    const QString lines = htmlPage(size(20 * MB), 31);
    const QString line = htmlLine(size(1 * MB), 32);
    const Case cases[] = {
        {"20 MB page, the end tag 50 000 characters on", withFarPair(lines, near), near},
        {"20 MB page, no end tag within reach", withFarPair(lines, far), far},
        {"1 MB line, the end tag 50 000 characters on", withFarPair(line, near), near},
        {"1 MB line, no end tag within reach", withFarPair(line, far), far},
    };
    std::vector<Row> rows;
    for (const Case& c : cases) {
        // In the tag's value: between its "a" and "b".
        const int caret = int(c.page.indexOf(QStringLiteral("title=\"ab\""))) + 8;
        for (MainWindow* w : {on.get(), off.get()}) {
            w->activeEditor()->setText(c.page);
            w->activeEditor()->setFocus();
        }
        // Both off: the caret in plain text beside the tag, where no frame is sought.
        on->activeEditor()->setSelStart(caret);
        off->activeEditor()->setSelStart(caret - 20);
        QApplication::processEvents();
        if (!on->activeEditor()->matchingTags() != (c.gap > kPartnerReach))
            std::printf("(the frame is not what the row expects: %s)\n", c.name);
        const auto type = [](MainWindow* w) {
            return Timed{nullptr, [w] {
                             QTest::keyClick(w->activeEditor(), Qt::Key_X);
                             QApplication::processEvents();
                         }};
        };
        const Medians m = interleavedMs(101, type(on.get()), type(off.get()));
        // What the search costs once the caret rests, reported: a keystroke
        // never waits for it.
        PageEditor* page = on->activeEditor();
        const double sought = medianMs(21, [page] { QTest::keyClick(page, Qt::Key_X); },
                                       [page] { page->matchingTags(); });
        std::printf("(the frame sought once the caret rests, %s: %.2f ms)\n", c.name, sought);
        rows.push_back({QStringLiteral("Matching tag and line numbers: one typed character, %1")
                            .arg(QLatin1String(c.name)),
                        mb(c.page.toUtf8().size() / double(MB)), m.ours, m.floor, kTarget});
        for (MainWindow* w : {on.get(), off.get()})
            w->activeEditor()->setText(QString());
    }
    return rows;
}
