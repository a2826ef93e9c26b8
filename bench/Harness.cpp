#include "Harness.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

double timedMs(const Timed& t)
{
    if (t.prepare)
        t.prepare();
    QElapsedTimer timer;
    timer.start();
    t.work();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(timedMs({prepare, work}));
    return median(times);
}

Medians interleavedMs(int runs, const Timed& ours, const Timed& floor)
{
    std::vector<double> oursTimes;
    std::vector<double> floorTimes;
    for (int i = 0; i < runs; ++i) {
        oursTimes.push_back(timedMs(ours));
        floorTimes.push_back(timedMs(floor));
    }
    return {median(oursTimes), median(floorTimes)};
}

void printRows(const std::vector<Row>& rows, const Columns& columns)
{
    std::printf("%-58s %10s %10s %10s %7s %7s  %s\n", columns.name, columns.size, columns.ours,
                columns.baseline, "ratio", "target", "holds");
    for (const Row& r : rows) {
        std::printf("%-58s %10s %10.2f %10.2f %7.2f %7.2f  %s\n", qPrintable(r.name),
                    qPrintable(r.size), r.ours, r.baseline, r.ratio(), r.target,
                    r.holds() ? "yes" : "NO");
    }
    std::fflush(stdout);
}
