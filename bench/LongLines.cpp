#include "LongLines.h"

#include "Drive.h"
#include "Harness.h"
#include "Pages.h"
#include "core/pages/PageCommands.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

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

// One of the two windows the scenarios run in by turns: the long line, or
// the same bytes in lines of 80.
struct Side {
    MainWindow& w;
    QString path;
    QString text;
    PageEditor* page() const { return w.activeEditor(); }
    QScrollBar* pageScroll() const
    {
        return w.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    }
};

// Each scenario on a page opened from the side's file and then switched to
// and from a second page holding the same text, the two sides by turns.
// Leaves the pages empty.
std::pair<Times, Times> measure(const Side& ours, const Side& floor)
{
    // The growth is a ratio of two medians, the smaller a few milliseconds:
    // nine runs keep it steady.
    const int runs = 9;
    const Side* sides[2] = {&ours, &floor};
    for (const Side* side : sides) {
        side->pageScroll()->setValue(1);
        writeBytes(side->path, side->text.toUtf8());
    }
    // The same work on both sides, by turns.
    const auto both = [&](int count, const std::function<void(const Side&)>& prepare,
                          const std::function<void(const Side&)>& work) {
        const auto timed = [&](const Side& side) -> Timed {
            return {prepare ? std::function<void()>([&prepare, &side] { prepare(side); })
                            : std::function<void()>(),
                    [&work, &side] { work(side); }};
        };
        return interleavedMs(count, timed(ours), timed(floor));
    };
    std::array<Medians, kScenarios> m{};

    m[Open] = both(runs, [](const Side& s) {
        s.page()->setText(QString());
        s.w.pageCommands().pages().setSaved(s.w.pageCommands().currentPage(), true);
    }, [](const Side& s) { openThroughDialog(s.w, s.path); });

    // Find and save before typing: the page is still the file's bytes.
    for (const Side* side : sides)
        findThroughDialog(side->w, kWord);
    m[FindNext] = both(runs, [](const Side& s) { s.page()->setSelStart(0); },
                       [](const Side& s) { action(s.w, "findnext")->trigger(); });
    m[Save] = both(runs, nullptr, [](const Side& s) { action(s.w, "save")->trigger(); });

    // Keystrokes are short: many of them keep the median steady.
    const auto type = [](const Side& s) { QTest::keyClick(s.page(), Qt::Key_X); };
    for (const Side* side : sides) {
        side->page()->setFocus();
        side->page()->setSelStart(side->page()->length());
    }
    m[TypeAtEnd] = both(101, nullptr, type);
    for (const Side* side : sides)
        side->page()->setSelStart(side->page()->length() / 2);
    m[TypeInMiddle] = both(101, nullptr, type);

    for (const Side* side : sides) {
        side->page()->setText(side->text);
        side->pageScroll()->setValue(2);
        side->page()->setText(side->text);
    }
    m[Switch] = both(runs, nullptr, [](const Side& s) {
        QScrollBar* scroll = s.pageScroll();
        scroll->setValue(scroll->value() == 1 ? 2 : 1);
    });

    for (const Side* side : sides) {
        PageEditor* page = side->page();
        QScrollBar* scroll = side->pageScroll();
        PageCommands& commands = side->w.pageCommands();
        page->setText(QString());
        scroll->setValue(scroll->value() == 1 ? 2 : 1);
        page->setText(QString());
        scroll->setValue(1);
        commands.pages().setSaved(1, true);
        commands.pages().setSaved(2, true);
    }
    std::pair<Times, Times> t;
    for (int s = 0; s < kScenarios; ++s) {
        t.first[s] = m[s].ours;
        t.second[s] = m[s].floor;
    }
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

    // Two windows of the editor, one for each side.
    auto longWindow = newWindow(dir);
    auto linesWindow = newWindow(dir);
    LongLineRows result;
    std::vector<Times> ours;
    for (const Page& p : pages) {
        const QString line = ending(p.line);
        const auto [t, floor] =
            measure({*longWindow, dir + QStringLiteral("/long-line.html"), line},
                    {*linesWindow, dir + QStringLiteral("/lines-of-80.html"), ending(inLines(p.line))});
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
