#pragma once

#include <functional>
#include <vector>

// Where a document holds a line break that is not part of the text: the
// positions of those breaks, sorted. Kept in runs of a few hundred, each with
// its own offset, so that an edit moves the positions after it in time that
// grows with the root of their number, not with the number.
class JoinIndex {
public:
    bool empty() const { return size_ == 0; }
    int size() const { return size_; }
    void clear();
    // From positions already sorted.
    void assign(const std::vector<int>& positions);

    // The position of the i-th join, 0 <= i < size().
    int at(int i) const;
    // How many joins lie before `pos`.
    int before(int pos) const;
    // How many joins j_i have j_i - i (where the join stands in the text
    // without joins) below `textPos`, or at most `textPos` when `orAt`.
    int standingBefore(int textPos, bool orAt) const;
    // The joins in [from, to), in order.
    void forEachIn(int from, int to, const std::function<void(int)>& visit) const;

    // The document had [from, from + removed) replaced by `added` characters:
    // joins inside the removed part are gone, those after it move.
    void change(int from, int removed, int added);
    // A join made at `pos` (the document already counts its character).
    void insert(int pos);

private:
    struct Run {
        int base = 0;
        std::vector<int> rel;  // positions - base, sorted
        int first() const { return base + rel.front(); }
        int last() const { return base + rel.back(); }
    };
    // Index of the run that holds or would hold `pos`.
    int runFor(int pos) const;
    void renumber();

    std::vector<Run> runs_;
    std::vector<int> start_;  // the index of each run's first join
    int size_ = 0;
};
