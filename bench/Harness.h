#pragma once

#include <QString>

#include <functional>
#include <vector>

// Repeated runs and their median, in milliseconds.
double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work);

// One piece of timed work, with what readies each run of it (may be empty).
struct Timed {
    std::function<void()> prepare;
    std::function<void()> work;
};
// Ours over the floor, read round by round: the median of the rounds' ratios
// and the middle half of them (from the lower to the upper quartile).
struct RoundRatio {
    double median = 0;
    double low = 0;
    double high = 0;
};
RoundRatio roundRatio(const std::vector<double>& ours, const std::vector<double>& floor);

struct Medians {
    double ours;
    double floor;
    RoundRatio rounds = {};
};
// Ours and the floor run by turns, so that a machine that slows down or
// speeds up over the runs weighs on both alike; the median of each, and their
// ratio round by round.
Medians interleavedMs(int runs, const Timed& ours, const Timed& floor);
// Any number of works by turns, one run of each a round: each work's times,
// round by round, and their medians.
std::vector<std::vector<double>> interleavedTimes(int runs, const std::vector<Timed>& works);
std::vector<double> interleavedMedians(int runs, const std::vector<Timed>& works);
double median(std::vector<double> times);

struct Row {
    QString name;
    QString size;
    double ours;
    double baseline;
    double target;  // the largest ratio allowed
    // How much longer than the same work at half the count it took, round by
    // round (0: read from the medians of the two rows).
    double growth = 0;
    // Set for a row whose two sides fall in different phases of the machine
    // unless read round by round: its ratio is then the median of the
    // rounds' ratios, shown with their middle half.
    RoundRatio rounds = {};
    double ratio() const
    {
        return rounds.median > 0 ? rounds.median : baseline > 0 ? ours / baseline : 0;
    }
    bool holds() const { return ratio() <= target; }
};

// The titles of a table's columns that name and measure.
struct Columns {
    const char* name = "scenario";
    const char* size = "size";
    const char* ours = "ours ms";
    const char* baseline = "floor ms";
};

void printRows(const std::vector<Row>& rows, const Columns& columns = {});
