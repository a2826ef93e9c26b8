/*
 * Keeps sorted positions as runs of offsets, each run against its own base, so that an edit
 * rewrites the runs it touches and only shifts the base of later ones. Lookups search among the
 * runs first, then inside one. start_ and size_ are derived from the run lengths, so renumber()
 * has to follow whatever alters those. No run may stay empty, since first() reads the front
 * offset.
 */
#include "core/text/JoinIndex.h"

#include <algorithm>

namespace {
constexpr size_t kRun = 256;
}

void JoinIndex::clear()
{
    runs_.clear();
    start_.clear();
    size_ = 0;
}

void JoinIndex::assign(const std::vector<int>& positions)
{
    clear();
    for (size_t i = 0; i < positions.size(); i += kRun) {
        Run run;
        run.base = positions[i];
        const size_t end = std::min(positions.size(), i + kRun);
        run.rel.reserve(end - i);
        for (size_t k = i; k < end; ++k)
            run.rel.push_back(positions[k] - run.base);
        runs_.push_back(std::move(run));
    }
    renumber();
}

void JoinIndex::renumber()
{
    start_.resize(runs_.size());
    int n = 0;
    for (size_t r = 0; r < runs_.size(); ++r) {
        start_[r] = n;
        n += int(runs_[r].rel.size());
    }
    size_ = n;
}

int JoinIndex::at(int i) const
{
    // The run before the first one that starts past i holds it: with starts 0, 256 and 512, i =
    // 300 gives run 1, offset 44.
    const auto it = std::upper_bound(start_.begin(), start_.end(), i);
    const size_t r = size_t(it - start_.begin()) - 1;
    return runs_[r].base + runs_[r].rel[size_t(i - start_[r])];
}

// A pos ahead of every join gives run 0. With no runs the result is 0 too, which indexes nothing,
// so callers test for that first.
int JoinIndex::runFor(int pos) const
{
    // The last run whose first join is at or before pos.
    const auto it = std::upper_bound(runs_.begin(), runs_.end(), pos,
                                     [](int p, const Run& run) { return p < run.first(); });
    return std::max(0, int(it - runs_.begin()) - 1);
}

int JoinIndex::before(int pos) const
{
    if (runs_.empty())
        return 0;
    const int r = runFor(pos);
    const Run& run = runs_[size_t(r)];
    // For a pos in the gap after this run the search ends at rel.end(), and the sum is then the
    // next run's start_. A join at pos itself is not counted.
    const auto it = std::lower_bound(run.rel.begin(), run.rel.end(), pos - run.base);
    return start_[size_t(r)] + int(it - run.rel.begin());
}

// Joins at 5 and 11 stand at 5 and 10 in the text: for textPos 10 the result is 1, or 2 with orAt.
int JoinIndex::standingBefore(int textPos, bool orAt) const
{
    // j_i - i never falls as i grows, so the joins that stand before a text
    // position come first.
    const auto stands = [&](int pos, int index) {
        return orAt ? pos - index <= textPos : pos - index < textPos;
    };
    int lo = 0;
    int hi = int(runs_.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (stands(runs_[size_t(mid)].first(), start_[size_t(mid)]))
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0)
        return 0;
    const Run& run = runs_[size_t(lo - 1)];
    const int first = start_[size_t(lo - 1)];
    int count = 0;
    while (count < int(run.rel.size()) && stands(run.base + run.rel[size_t(count)], first + count))
        ++count;
    return first + count;
}

void JoinIndex::forEachIn(int from, int to, const std::function<void(int)>& visit) const
{
    if (runs_.empty() || from >= to)
        return;
    for (size_t r = size_t(runFor(from)); r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        if (run.first() >= to)
            return;
        for (const int rel : run.rel) {
            const int pos = run.base + rel;
            if (pos >= to)
                return;
            if (pos >= from)
                visit(pos);
        }
    }
}

// After change(10, 3, 1), joins at 8, 11 and 20 are at 8 and 18. With nothing removed, a join
// right at from moves too.
void JoinIndex::change(int from, int removed, int added)
{
    if (runs_.empty())
        return;
    const int end = from + removed;
    const int delta = added - removed;
    bool emptied = false;
    size_t r = size_t(runFor(from));
    // The runs the removed part reaches into are edited one join at a time.
    for (; r < runs_.size() && runs_[r].first() < end; ++r) {
        Run& run = runs_[r];
        std::vector<int> kept;
        kept.reserve(run.rel.size());
        for (const int rel : run.rel) {
            const int pos = run.base + rel;
            if (pos < from)
                kept.push_back(rel);
            else if (pos >= end)
                kept.push_back(rel + delta);
        }
        // The base stays even when the join it came from is gone, so offsets may turn negative;
        // only their order matters.
        run.rel.swap(kept);
        emptied = emptied || run.rel.empty();
    }
    // The runs after it move whole.
    for (; r < runs_.size(); ++r)
        runs_[r].base += delta;
    if (emptied)
        runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                                   [](const Run& run) { return run.rel.empty(); }),
                    runs_.end());
    // A pure insertion leaves the run lengths alone, so start_ still holds.
    if (emptied || removed > 0)
        renumber();
}

void JoinIndex::insert(int pos)
{
    if (runs_.empty()) {
        runs_.push_back(Run{pos, {0}});
        renumber();
        return;
    }
    const size_t r = size_t(runFor(pos));
    Run& run = runs_[r];
    run.rel.insert(std::lower_bound(run.rel.begin(), run.rel.end(), pos - run.base),
                   pos - run.base);
    if (run.rel.size() > 2 * kRun) {
        Run tail;
        // The tail shares the base, so its offsets are copied as they are: 513 joins split into
        // 256 and 257.
        tail.base = run.base;
        tail.rel.assign(run.rel.begin() + long(kRun), run.rel.end());
        run.rel.resize(kRun);
        // This may reallocate runs_, so run must not be used afterwards.
        runs_.insert(runs_.begin() + long(r) + 1, std::move(tail));
    }
    renumber();
}
