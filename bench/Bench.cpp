// tagloom_bench [--quick] [--only GROUP,...]: times the editor's large-page
// work against the floor for the same work on the toolkit, in the same run,
// and checks the memory a full page set takes. Exits non-zero when a target is
// missed. Groups: document, encoding, switch, replace, strip, startup, longlines, colour,
// matching, check, completion, helps, preview (when built with it), memory.
// Without --only, each group runs in a process of its own, so that no group
// times the heap another one left behind.
#include "ClosingAndCompletion.h"
#include "AllWritingHelps.h"
#include "Colouring.h"
#include "gui/preview/PreviewEngine.h"
#include "Harness.h"
#include "LongLines.h"
#include "MatchingAndNumbers.h"
#include "Memory.h"
#include "PageChecks.h"
#ifdef TAGLOOM_PREVIEW
#include "Previews.h"
#endif
#include "Scenarios.h"
#include "core/app/Allocator.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    // As the editor runs; the floor, timed in the same process, gets the same
    // allocator.
    tuneAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    preparePreviewEngine();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--memory"))
        return memoryRun(args[2], args[3], args[4].toLongLong());
    if (args.size() >= 4 && args[1] == QLatin1String("--startup"))
        return startupRun(args[2], args[3]);

    const bool quick = args.contains(QLatin1String("--quick"));
    const qsizetype only = args.indexOf(QLatin1String("--only"));
    if (only < 0) {
        bool ok = true;
        for (const char* group :
             {"document", "encoding", "switch", "replace", "strip", "startup", "longlines",
              "colour", "matching", "check", "completion", "helps",
#ifdef TAGLOOM_PREVIEW
              "preview",
#endif
              "memory"}) {
            QStringList childArgs{QStringLiteral("--only"), QLatin1String(group)};
            if (quick)
                childArgs << QStringLiteral("--quick");
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QApplication::applicationFilePath(), childArgs);
            ok = child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit &&
                 child.exitCode() == 0 && ok;
            std::printf("\n");
            std::fflush(stdout);
        }
        return ok ? 0 : 1;
    }
    const QStringList groups =
        only > 0 && only + 1 < args.size() ? args[only + 1].split(QLatin1Char(',')) : QStringList();
    const auto wanted = [&groups](const char* group) { return wantedGroup(groups, group); };
    QTemporaryDir dir;
    const double scale = quick ? 0.05 : 1.0;
    std::vector<Row> rows = runScenarios(dir.path(), scale, groups);
    const QString self = QApplication::applicationFilePath();
    if (wanted("startup")) {
        // Two processes a round, timed apart: only their ratio round by round
        // leaves out the phase of the machine each one fell in.
        const Medians start = startupRounds(self, dir.path(), 31);
        rows.push_back({QStringLiteral("Main window constructed and shown (process start to end)"),
                        QStringLiteral("-"), start.ours, start.floor, 2.0});
        rows.back().rounds = start.rounds;
    }
    LongLineRows longLines;
    if (wanted("longlines")) {
        longLines = runLongLines(dir.path(), scale);
        rows.insert(rows.end(), longLines.rows.begin(), longLines.rows.end());
    }
    if (wanted("colour")) {
        const std::vector<Row> colour = runColouring(dir.path(), scale);
        rows.insert(rows.end(), colour.begin(), colour.end());
    }
    if (wanted("matching")) {
        const std::vector<Row> matching = runMatchingAndNumbers(dir.path(), scale);
        rows.insert(rows.end(), matching.begin(), matching.end());
    }
    if (wanted("check")) {
        const std::vector<Row> check = runPageChecks(dir.path(), scale);
        rows.insert(rows.end(), check.begin(), check.end());
    }
    if (wanted("helps")) {
        const std::vector<Row> helps = runAllWritingHelps(dir.path(), scale);
        rows.insert(rows.end(), helps.begin(), helps.end());
    }
    if (wanted("completion")) {
        const std::vector<Row> completion = runClosingAndCompletion(dir.path(), scale);
        rows.insert(rows.end(), completion.begin(), completion.end());
    }
#ifdef TAGLOOM_PREVIEW
    std::vector<Row> pauses;
    if (wanted("preview")) {
        for (const Row& r : runPreviews(dir.path(), scale))
            (r.target > 0 ? rows : pauses).push_back(r);
    }
#endif
    printRows(rows);
#ifdef TAGLOOM_PREVIEW
    if (!pauses.empty())
        printPauseRows(pauses);
#endif

    bool ok = true;
    for (const Row& r : rows)
        ok = ok && r.holds();

    // Linear growth: the full count at most 2.3 times the half count.
    if (wanted("replace") || wanted("strip"))
        std::printf("\n%-58s %10s %10s %7s %7s  %s\n", "growth (full / half)", "full ms",
                    "half ms", "ratio", "target", "holds");
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const bool pair = rows[i].name.startsWith(QLatin1String("Replace")) ||
                          rows[i].name.startsWith(QLatin1String("Strip"));
        if (!pair || !rows[i + 1].name.startsWith(rows[i].name.left(8)))
            continue;
        const double ratio = rows[i].growth > 0 ? rows[i].growth : rows[i].ours / rows[i + 1].ours;
        const bool holds = ratio <= 2.3;
        ok = ok && holds;
        // The scenario without its count.
        const QString name = rows[i].name.section(QLatin1Char(','), 0, -2);
        std::printf("%-58s %10.2f %10.2f %7.2f %7.2f  %s\n", qPrintable(name),
                    rows[i].ours, rows[i + 1].ours, ratio, 2.3, holds ? "yes" : "NO");
        ++i;
    }

    // A line 20 times as long costs at most about 20 times as much.
    if (!longLines.growth.empty()) {
        std::printf("\n");
        printRows(longLines.growth,
                  {"long lines growth (20 MB / 1 MB)", "sizes", "longer ms", "shorter ms"});
    }
    for (const Row& r : longLines.growth)
        ok = ok && r.holds();

    if (!wanted("memory"))
        return ok ? 0 : 1;

    // Memory: only the page on screen lives in memory.
    const qint64 pageBytes = quick ? 64 * 1024 : 1024 * 1024;
    const qint64 full = peakKiB(self, QStringLiteral("ours"), dir.path(), pageBytes);
    const qint64 one = peakKiB(self, QStringLiteral("one"), dir.path(), pageBytes);
    const qint64 bare = peakKiB(self, QStringLiteral("bare"), dir.path(), pageBytes);
    // The page set's cost: 100 pages against the same window holding one page.
    const double above = double(full - one) * 1024 / pageBytes;
    const bool memoryHolds = full > 0 && one > 0 && above < 4.0;
    ok = ok && memoryHolds;
    std::printf("\n%-58s %10s %10s %10s %7s  %s\n", "memory (peak resident, KiB)", "100 pages",
                "one page", "pages", "target", "holds");
    std::printf("%-58s %10lld %10lld %10.2f %7s  %s\n",
                "100 pages filled and visited, above the window with one page", full, one,
                above, "< 4", memoryHolds ? "yes" : "NO");
    std::printf("%-58s %10lld %10lld %10.2f %7s\n",
                "  for reference: one page in a bare window", one, bare,
                double(one - bare) * 1024 / pageBytes, "-");
    return ok ? 0 : 1;
}
