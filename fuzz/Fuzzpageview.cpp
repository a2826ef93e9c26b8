// The page view against the plain buffer, the input choosing the edits: after
// each one both must hold the same text and selection.
#include "support/PageViewSteps.h"

#include <QApplication>
#include <QFontDatabase>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
int argumentCount = 1;
char programName[] = "fuzz_pageview";
char* arguments[] = {programName, nullptr};
// A long input is many short runs rather than one that grows without end.
constexpr int kMostSteps = 200;

void fail(const PageViewRun& run, int step, const QString& what, const QString& mismatch)
{
    std::fprintf(stderr, "%s, step %d: %s\n%s\nthe last steps:\n%s\n",
                 run.wrap() ? "textnoscroll" : "textscroll", step, qPrintable(what),
                 qPrintable(mismatch), qPrintable(run.recentSteps()));
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never taken down: the toolkit's own statics go first at exit.
    new QApplication(argumentCount, arguments);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    QApplication::setFont(font);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made once, as slow to make and show, and kept to the end like the application.
    static PageViewRun* const scroll = new PageViewRun(false, 480);
    static PageViewRun* const noScroll = new PageViewRun(true, 480);
    ByteChoices choices(data, size);
    PageViewRun& run = choices.pick(2) ? *noScroll : *scroll;
    run.begin(PageViewRun::makePage(choices, choices.between(1, 6)));
    if (const QString mismatch = run.mismatch(); !mismatch.isEmpty())
        fail(run, 0, QStringLiteral("the first page"), mismatch);
    for (int step = 1; step <= kMostSteps && !choices.exhausted(); ++step) {
        const QString what = run.step(choices);
        if (const QString mismatch = run.mismatch(); !mismatch.isEmpty())
            fail(run, step, what, mismatch);
    }
    return 0;
}
