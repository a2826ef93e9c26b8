/*
 * Times the same editing work in two main windows, one with colouring on and one with it off, and
 * turns the two medians into rows with the largest ratio allowed. The scenarios follow one another
 * on the same two windows, so the order counts: pages are loaded and settled on both sides outside
 * the timing, then the work runs by turns. A timed run includes handling the events it leaves
 * behind, so that painting is part of the cost.
 */
#include "Colouring.h"

#include "Drive.h"
#include "Pages.h"
#include "core/pages/PageCommands.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

// One of the two windows the scenarios run in by turns: colouring on (ours)
// or off (the floor).
struct Side {
    std::unique_ptr<MainWindow> w;
    PageEditor* page() const { return w->activeEditor(); }
    QScrollBar* pageScroll() const { return w->findChild<QScrollBar*>(QStringLiteral("HScroll1")); }
    // As a person who pauses after opening a page: the idle work is done.
    void settle() const
    {
        // Pending events are handled before the editor is asked whether it has settled. Only a
        // side that colours has idle work to wait for; after 30 seconds the wait gives up and the
        // run goes on.
        QCoreApplication::processEvents();
        if (page()->colouring())
            (void)QTest::qWaitFor([this] { return page()->coloursSettled(); }, 30000);
    }
};

}  // namespace

std::vector<Row> runColouring(const QString& dir, double scale)
{
    const auto size = [scale](qsizetype bytes) { return qsizetype(bytes * scale); };
    std::vector<Row> rows;
    Side on{newWindow(dir)};
    Side off{newWindow(dir)};
    // Both named editors are switched off before any text is loaded, so the floor does no
    // colouring whichever of the two is active.
    for (const char* name : {"textscroll", "textnoscroll"})
        off.w->findChild<PageEditor*>(QLatin1String(name))->setColouring(false);
    const Side* sides[2] = {&on, &off};
    RoundRatio lastRounds;

    // The same work on both sides by turns, each with what the window
    // paints for it.
    const auto both = [&](int runs, const std::function<void(const Side&)>& prepare,
                          const std::function<void(const Side&)>& work) {
        // The closures hold references to `prepare`, `work` and the side. That holds up because
        // interleavedMs makes all its runs before `both` returns.
        const auto timed = [&](const Side& side) -> Timed {
            return {[&prepare, &side] {
                        if (prepare)
                            prepare(side);
                        // The page as it is shown before the work, painted.
                        QCoreApplication::processEvents();
                    },
                    [&work, &side] {
                        // Events are handled inside the timed part; otherwise the paint would slip
                        // into the next run's untimed preparation.
                        work(side);
                        QCoreApplication::processEvents();
                    }};
        };
        const Medians m = interleavedMs(runs, timed(on), timed(off));
        // Kept aside because the medians go straight into a call of `row`, which does not take the
        // rounds.
        lastRounds = m.rounds;
        return m;
    };
    const auto row = [&rows](const char* name, qsizetype bytes, const Medians& m, double target) {
        rows.push_back({QLatin1String(name), mb(bytes / double(MB)), m.ours, m.floor, target});
    };

    const QString text = htmlPage(size(20 * MB));
    const QString path = dir + QStringLiteral("/colour.html");
    writeBytes(path, text.toUtf8());
    const qsizetype bytes = text.toUtf8().size();
    // Opening swings with the machine: more rounds, the ratio read round by round.
    row("Colouring on: open a document", bytes, both(9, [](const Side& s) {
        // Each open starts from an empty page marked as saved, not from the document the run
        // before it opened.
        s.page()->setText(QString());
        s.w->pageCommands().pages().setSaved(1, true);
    }, [&path](const Side& s) { openThroughDialog(*s.w, path); }), 1.1);
    // Must be copied before the next call of `both` overwrites it. With the rounds set, the row is
    // judged by their median ratio instead of the ratio of the two medians.
    rows.back().rounds = lastRounds;

    const auto type = [](const Side& s) { QTest::keyClick(s.page(), Qt::Key_X); };
    const auto caretAt = [](const Side& s, int position) {
        s.page()->setFocus();
        s.page()->setSelStart(position);
        s.page()->ensureCursorVisible();
    };
    // Loading leaves idle colouring behind; it is finished here so that it does not run into the
    // first keystrokes timed.
    for (const Side* s : sides) {
        caretAt(*s, s->page()->length());
        s->settle();
    }
    row("Colouring on: one typed character at the end", bytes, both(31, nullptr, type), 1.2);

    const QString line = htmlLine(size(MB));
    for (const Side* s : sides) {
        s->page()->setText(line);
        caretAt(*s, s->page()->length() / 2);
        s->settle();
    }
    row("Colouring on: one typed character in a long line", line.toUtf8().size(),
        both(31, nullptr, type), 1.2);

    const QString a = htmlPage(size(10 * MB), 11);
    const QString b = htmlPage(size(10 * MB), 12);
    for (const Side* s : sides) {
        s->pageScroll()->setValue(1);
        s->page()->setText(a);
        s->pageScroll()->setValue(2);
        s->page()->setText(b);
    }
    row("Colouring on: page switch between two pages", a.toUtf8().size(),
        both(9, nullptr, [](const Side& s) {
            // Toggles between pages 1 and 2, so no preparation is needed to go back: each run
            // starts where the last one ended.
            QScrollBar* scroll = s.pageScroll();
            scroll->setValue(scroll->value() == 1 ? 2 : 1);
        }), 1.1);
    // Empties the page in view, then the other one, so that the 10 MB texts do not weigh on the
    // replace that follows.
    for (const Side* s : sides) {
        s->page()->setText(QString());
        s->pageScroll()->setValue(s->pageScroll()->value() == 1 ? 2 : 1);
        s->page()->setText(QString());
    }

    // Size and count shrink together, so the density stays the same: 10485760 / 100000 is one word
    // about every 104 characters, and so is 524288 / 5000 at a scale of 0.05.
    const QString words = pageWithWord(size(10 * MB), int(100000 * scale), QStringLiteral("zebra"));
    // A replace this long swings with the machine as opening does: read round by round.
    row("Colouring on: replace, no confirmation, 100000 matches", words.toUtf8().size(),
        both(9, [&words](const Side& s) {
            // The run before replaced every match, so the text is loaded afresh, and its colouring
            // finished, before the clock starts.
            s.page()->setText(words);
            s.settle();
        }, [](const Side& s) {
            replaceThroughDialog(*s.w, QStringLiteral("zebra"), QStringLiteral("horse"));
        }), 1.1);
    rows.back().rounds = lastRounds;
    for (const Side* s : sides)
        s->page()->setText(QString());
    return rows;
}
