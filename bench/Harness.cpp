#include "Harness.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
