// The page view against the plain buffer: the same edits, by keys, the
// clipboard, the tag commands, undo and page switches, must leave both with the
// same text and selection after every step. Lines are made around the length
// at which the view holds a line in pieces, so the joins are made and dropped
// as the edits go, and must never show.
#include "gui/editor/PageEditor.h"
#include "support/PageViewSteps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RunCase {
    bool wrap;
    uint64_t seed;
    int steps;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << (c.wrap ? "textnoscroll" : "textscroll") << " seed " << c.seed << ", " << c.steps
        << " steps";
}

std::string caseName(const ::testing::TestParamInfo<RunCase>& info)
{
    return std::string(info.param.wrap ? "textnoscroll" : "textscroll") + "_seed" +
           std::to_string(info.param.seed);
}

class PageViewDifferential : public ::testing::TestWithParam<RunCase> {};

TEST_P(PageViewDifferential, AgreesWithThePlainBufferAfterEveryStep)
{
    const RunCase& c = GetParam();
    // Enough to run the case again: --gtest_filter='*textscroll_seed1'.
    const std::string where =
        std::string(c.wrap ? "textnoscroll" : "textscroll") + " seed " + std::to_string(c.seed);
    PageViewRun run(c.wrap, 480);
    SeededChoices choices(c.seed);
    run.begin(PageViewRun::makePage(choices, choices.between(2, 6)));
    ASSERT_EQ(run.mismatch().toStdString(), "") << where << ", at the start";
    for (int step = 1; step <= c.steps; ++step) {
        const QString what = run.step(choices);
        const QString mismatch = run.mismatch();
        ASSERT_TRUE(mismatch.isEmpty())
            << where << ", step " << step << ": " << what.toStdString() << "\n"
            << mismatch.toStdString() << "\nthe last steps:\n" << run.recentSteps().toStdString();
    }
    // A run that never took a line across the long-line length tried no join.
    EXPECT_GT(run.crossings(), 0) << where;
}

constexpr int kSteps = 250;

INSTANTIATE_TEST_SUITE_P(Seeds, PageViewDifferential,
                         ::testing::Values(RunCase{false, 1, kSteps}, RunCase{false, 2, kSteps},
                                           RunCase{false, 3, kSteps}, RunCase{false, 4, kSteps},
                                           RunCase{false, 5, kSteps}, RunCase{false, 6, kSteps},
                                           RunCase{true, 1, kSteps}, RunCase{true, 2, kSteps},
                                           RunCase{true, 3, kSteps}, RunCase{true, 4, kSteps},
                                           RunCase{true, 5, kSteps}, RunCase{true, 6, kSteps},
                                           RunCase{false, 146, 400}),
                         caseName);

}  // namespace
