#include "LongLines.h"

#include "Drive.h"
#include "Pages.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageEditor.h"
#include "pages/PageCommands.h"

#include <QScrollBar>
#include <QTest>

#include <array>

namespace {

enum Scenario { Open, TypeAtEnd, TypeInMiddle, FindNext, Save, Switch, kScenarios };

const char* const kNames[kScenarios] = {
    "open",
    "one typed character at the end",
    "one typed character in the middle",
    "Find Next, the only match at the end",
    "save",
    "page switch between two pages",
};

using Times = std::array<double, kScenarios>;

constexpr int kLineLength = 80;
constexpr double kTarget = 1.5;
// 20 times the bytes, a little more than 20 times the time.
constexpr double kGrowthTarget = 23;

// The word Find Next looks for; no generated line holds it.
const QString kWord = QStringLiteral("zyzzyva");

// The same bytes in lines of 80: every 81st character becomes a line break,
// so both pages have the same byte count.
QString inLines(QString line)
{
    for (qsizetype i = kLineLength; i < line.size(); i += kLineLength + 1)
        line[i] = QLatin1Char('\n');
    return line;
}

// Every page ends in the word Find Next looks for, whole on the last line.
QString ending(const QString& text)
{
    return text + QLatin1Char(' ') + kWord;
}

// Each scenario on `text`, a page opened from `path` and then switched to
// and from a second page holding the same text. Leaves both pages empty.
Times measure(MainWindow& w, const QString& path, const QString& text)
{
    // The growth is a ratio of two medians, the smaller a few milliseconds:
    // nine runs keep it steady.
    const int runs = 9;
    const int shortRuns = 9;
    PageEditor* page = w.activeEditor();
    PageCommands& commands = w.pageCommands();
    auto* scroll = w.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    scroll->setValue(1);
    writeBytes(path, text.toUtf8());
    Times t{};

    t[Open] = medianMs(runs, [&] {
        page->setText(QString());
        commands.pages().setSaved(commands.currentPage(), true);
    }, [&] { openThroughDialog(w, path); });

    // Find and save before typing: the page is still the file's bytes.
    findThroughDialog(w, kWord);
    t[FindNext] = medianMs(shortRuns, [&] { page->setSelStart(0); },
                           [&] { action(w, "findnext")->trigger(); });
    t[Save] = medianMs(shortRuns, nullptr, [&] { action(w, "save")->trigger(); });

    page->setFocus();
    page->setSelStart(page->length());
    // Keystrokes are short: many of them keep the median steady.
    t[TypeAtEnd] = medianMs(101, nullptr, [&] { QTest::keyClick(page, Qt::Key_X); });
    page->setSelStart(page->length() / 2);
    t[TypeInMiddle] = medianMs(101, nullptr, [&] { QTest::keyClick(page, Qt::Key_X); });

    page->setText(text);
    scroll->setValue(2);
    page->setText(text);
    t[Switch] = medianMs(runs, nullptr, [&] {
        scroll->setValue(scroll->value() == 1 ? 2 : 1);
    });

    page->setText(QString());
    scroll->setValue(scroll->value() == 1 ? 2 : 1);
    page->setText(QString());
    scroll->setValue(1);
    commands.pages().setSaved(1, true);
    commands.pages().setSaved(2, true);
    return t;
}

}  // namespace

LongLineRows runLongLines(const QString& dir, double scale)
{
    struct Page {
        const char* kind;
        QString line;
    };
    const auto size = [scale](qsizetype bytes) { return qsizetype(bytes * scale); };
    // The 1 MB and 20 MB lines with blanks first: the growth is read from them.
    const Page pages[] = {
        {"blanks", htmlLine(size(1 * MB), 21)},
        {"blanks", htmlLine(size(20 * MB), 22)},
        {"no blanks", base64Line(size(2 * MB), 23)},
    };

    auto w = newWindow(dir);
    LongLineRows result;
    std::vector<Times> ours;
    for (const Page& p : pages) {
        const QString line = ending(p.line);
        const Times t = measure(*w, dir + QStringLiteral("/long-line.html"), line);
        const Times floor =
            measure(*w, dir + QStringLiteral("/lines-of-80.html"), ending(inLines(p.line)));
        const QString megabytes = mb(line.toUtf8().size() / double(MB));
        for (int s = 0; s < kScenarios; ++s) {
            result.rows.push_back({QStringLiteral("Long line, %1: %2")
                                       .arg(QLatin1String(p.kind), QLatin1String(kNames[s])),
                                   megabytes, t[s], floor[s], kTarget});
        }
        ours.push_back(t);
    }

    const QString sizes = mb(pages[1].line.size() / double(MB)).chopped(3) + QLatin1Char('/') +
                          mb(pages[0].line.size() / double(MB));
    for (int s = 0; s < kScenarios; ++s) {
        result.growth.push_back({QStringLiteral("Long line, blanks: %1").arg(QLatin1String(kNames[s])),
                                 sizes, ours[1][s], ours[0][s], kGrowthTarget});
    }
    return result;
}
