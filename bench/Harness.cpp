/*
 * Runs pieces of work repeatedly, times them and prints the results as tables. One run of each
 * work makes a round, so the times at the same index were taken close together; roundRatio depends
 * on that pairing, while the medians ignore it.
 */
#include "Harness.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

double timedMs(const Timed& t)
{
    // Preparation stays outside the clock, which starts only after it.
    if (t.prepare)
        t.prepare();
    QElapsedTimer timer;
    timer.start();
    t.work();
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // Needs at least one time. With an even count this is the upper of the two middle values:
    // index 2 of 4.
    return times[times.size() / 2];
}

double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(timedMs({prepare, work}));
    return median(times);
}

std::vector<std::vector<double>> interleavedTimes(int runs, const std::vector<Timed>& works)
{
    std::vector<std::vector<double>> times(works.size());
    for (int i = 0; i < runs; ++i) {
        // The inner loop goes over the works, not the runs; swapping the loops would time each
        // work in a block and lose the pairing by round.
        for (size_t w = 0; w < works.size(); ++w)
            times[w].push_back(timedMs(works[w]));
    }
    return times;
}

std::vector<double> interleavedMedians(int runs, const std::vector<Timed>& works)
{
    std::vector<double> medians;
    for (const std::vector<double>& t : interleavedTimes(runs, works))
        medians.push_back(median(t));
    return medians;
}

RoundRatio roundRatio(const std::vector<double>& ours, const std::vector<double>& floor)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < floor.size(); ++i) {
        // A round whose floor measured zero has no ratio and is left out.
        if (floor[i] > 0)
            ratios.push_back(ours[i] / floor[i]);
    }
    // All zeros means "no rounds": Row::ratio then falls back on the medians and printRows omits
    // the middle half.
    if (ratios.empty())
        return {};
    std::sort(ratios.begin(), ratios.end());
    const size_t last = ratios.size() - 1;
    // The quartiles sit equally far from both ends: nine ratios give indexes 2, 4 and 6, and 31
    // give 7, 15 and 23.
    return {ratios[ratios.size() / 2], ratios[last / 4], ratios[last - last / 4]};
}

Medians interleavedMs(int runs, const Timed& ours, const Timed& floor)
{
    const std::vector<std::vector<double>> t = interleavedTimes(runs, {ours, floor});
    return {median(t[0]), median(t[1]), roundRatio(t[0], t[1])};
}

void printRows(const std::vector<Row>& rows, const Columns& columns)
{
    std::printf("%-58s %10s %10s %10s %7s %7s  %s\n", columns.name, columns.size, columns.ours,
                columns.baseline, "ratio", "target", "holds");
    for (const Row& r : rows) {
        std::printf("%-58s %10s %10.2f %10.2f %7.2f %7.2f  %s", qPrintable(r.name),
                    qPrintable(r.size), r.ours, r.baseline, r.ratio(), r.target,
                    r.holds() ? "yes" : "NO");
        if (r.rounds.median > 0)
            std::printf("  (median of the rounds; middle half %.2f-%.2f)", r.rounds.low,
                        r.rounds.high);
        std::printf("\n");
    }
    // Flushed so that the table appears at once even when the output goes to a pipe.
    std::fflush(stdout);
}
