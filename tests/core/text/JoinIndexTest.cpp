/*
 * Checks JoinIndex against a plain sorted list that answers the same questions by simple scans.
 * Random edits are applied to both in the same order, and after an edit expectSame compares size,
 * contents, counts and range visits. A fixed set of seeds makes a failure repeatable, and the
 * trace names the seed and step. A short test covers the index while it is empty and after it has
 * been emptied.
 */
#include "core/text/JoinIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The same answers from a plain sorted list.
struct Model {
    // Document positions in ascending order without duplicates; the binary searches rely on that.
    std::vector<int> joins;
    int before(int pos) const
    {
        return int(std::lower_bound(joins.begin(), joins.end(), pos) - joins.begin());
    }
    // Taking off the i joins in front of join i gives its place in the text without joins. With
    // joins at 5 and 9 those places are 5 and 8, so for textPos 8 the answer is 1, or 2 with
    // `orAt`.
    int standingBefore(int textPos, bool orAt) const
    {
        int n = 0;
        for (int i = 0; i < int(joins.size()); ++i)
            n += orAt ? joins[size_t(i)] - i <= textPos : joins[size_t(i)] - i < textPos;
        return n;
    }
    // Joins in the removed range vanish and later ones shift. With joins at 5, 12 and 20,
    // change(10, 5, 2) keeps 5, drops 12 and moves 20 to 17. With nothing removed, a join exactly
    // at `from` moves too.
    void change(int from, int removed, int added)
    {
        std::vector<int> kept;
        for (const int j : joins) {
            if (j < from)
                kept.push_back(j);
            else if (j >= from + removed)
                kept.push_back(j + added - removed);
        }
        joins = kept;
    }
};

void expectSame(const JoinIndex& index, const Model& model, int docLength)
{
    // The sizes must agree first, since the loop below uses the index's size to read the model's
    // list.
    ASSERT_EQ(index.size(), int(model.joins.size()));
    for (int i = 0; i < index.size(); ++i)
        ASSERT_EQ(index.at(i), model.joins[size_t(i)]) << "join " << i;
    for (int pos = 0; pos <= docLength; pos += 7) {
        ASSERT_EQ(index.before(pos), model.before(pos)) << "before " << pos;
        ASSERT_EQ(index.standingBefore(pos, false), model.standingBefore(pos, false)) << pos;
        ASSERT_EQ(index.standingBefore(pos, true), model.standingBefore(pos, true)) << pos;
    }
    std::vector<int> visited;
    // The range is half open: a join at its start is visited, one at its end is not.
    index.forEachIn(docLength / 3, docLength / 2, [&](int j) { visited.push_back(j); });
    std::vector<int> expected;
    std::copy_if(model.joins.begin(), model.joins.end(), std::back_inserter(expected),
                 [&](int j) { return j >= docLength / 3 && j < docLength / 2; });
    ASSERT_EQ(visited, expected);
}

// Random edits of a document with many joins: the runs split, empty and move,
// and every answer stays that of the plain list.
TEST(JoinIndex, AnswersAsAPlainSortedList)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        int length = 20000;
        Model model;
        for (int pos = 5; pos < length; pos += 3 + int(random() % 40))
            model.joins.push_back(pos);
        JoinIndex index;
        index.assign(model.joins);
        expectSame(index, model, length);
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            const int kind = int(random() % 3);
            const int from = int(random() % unsigned(length));
            if (kind == 0) {
                // Capped at what is left after `from`, so the edit never reaches past the end of
                // the document.
                const int removed = std::min(length - from, int(random() % 600));
                const int added = int(random() % 300);
                index.change(from, removed, added);
                model.change(from, removed, added);
                length += added - removed;
            } else {
                // A new join takes a character of its own.
                if (std::binary_search(model.joins.begin(), model.joins.end(), from))
                    continue;
                // Room is made before the join is put in: the change moves a join at or after
                // `from` up by one, leaving `from` free. Inserting first would let the change push
                // the new join along as well.
                index.change(from, 0, 1);
                model.change(from, 0, 1);
                ++length;
                index.insert(from);
                model.joins.insert(std::lower_bound(model.joins.begin(), model.joins.end(), from),
                                   from);
            }
            expectSame(index, model, length);
        }
    }
}

TEST(JoinIndex, EmptyAndEmptied)
{
    JoinIndex index;
    EXPECT_EQ(index.before(100), 0);
    EXPECT_EQ(index.standingBefore(100, true), 0);
    // A change with no joins to move is allowed and creates none.
    index.change(0, 10, 3);
    index.insert(4);
    EXPECT_EQ(index.size(), 1);
    // With no join in front of it, the join at 4 stands at text position 4, so only `orAt` counts
    // it.
    EXPECT_EQ(index.standingBefore(4, false), 0);
    EXPECT_EQ(index.standingBefore(4, true), 1);
    index.change(0, 50, 0);
    EXPECT_TRUE(index.empty());
}

}  // namespace
