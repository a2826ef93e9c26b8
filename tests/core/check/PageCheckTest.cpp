/*
 * Exercises page checking from the findings of checkPage and the text ranges set by markFindings
 * up to the background runs of CheckRunner and TypingCheck. The tests of the last two swap in a
 * fake check that blocks on a shared future when its text is "slow", so a test decides when an
 * overtaken check ends by setting the gate. Results come back through the thread's event loop, so
 * these tests have to run events before they look at what arrived.
 */
#include "core/check/CheckRunner.h"
#include "core/check/PageCheck.h"
#include "core/check/TypingCheck.h"
#include "core/text/LinePlaces.h"
#include "core/text/TextBuffer.h"
#include "support/CaseName.h"
#include "support/CheckPages.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

// Runs the thread's events for `ms` milliseconds.
void waitFor(int ms)
{
    // Loops over events instead of sleeping, since timers and queued results are delivered only
    // while events run. processEvents returns early when nothing is pending, hence the clock.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Gives one line per finding for failure messages, starting with its place, such as 4:5. Kind and
// message go into one arg() call, so a percent sign in a message isn't taken for a place marker.
std::string described(const QList<Finding>& findings)
{
    std::string out;
    for (const Finding& f : findings)
        out += QStringLiteral("%1:%2 %3 %4\n")
                   .arg(f.line)
                   .arg(f.column)
                   .arg(kindName(f.kind), f.message)
                   .toStdString();
    return out;
}

// The first match wins, and null means that no message contains the text. The pointer leads into
// the caller's list and lasts no longer than it.
const Finding* findingWith(const QList<Finding>& findings, const char* message)
{
    for (const Finding& f : findings) {
        if (f.message.contains(QString::fromUtf8(message)))
            return &f;
    }
    return nullptr;
}

class FaultPages : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultPages, FoundWhereTheFaultStands)
{
    const FaultCase& c = GetParam();
    const QList<Finding> findings = checkPage(c.page, c.options);
    const Finding* f = findingWith(findings, c.message);
    ASSERT_TRUE(f) << described(findings);
    EXPECT_EQ(f->line, c.line) << described(findings);
    EXPECT_EQ(f->column, c.column) << described(findings);
    EXPECT_EQ(f->kind, c.kind);
    // Turns line and column back into an offset and looks at the page there, so a wrong position
    // in the table itself is caught too.
    const int place = placeOf(TextBuffer(c.page), f->line, f->column);
    EXPECT_TRUE(c.page.mid(place).startsWith(QString::fromUtf8(c.there))) << c.page.mid(place).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultPages, ::testing::ValuesIn(faultCases()), caseName<FaultCase>);

TEST(PageCheck, FindsNothingOnASoundPage)
{
    for (const AssumedDoctype doctype : {AssumedDoctype::Html5, AssumedDoctype::Html401Transitional}) {
        const QList<Finding> findings =
            checkPage(withBody("<p>Sound <b>text</b> &amp; a <img src=\"a.png\" alt=\"A\">.</p>"),
                      {doctype, false});
        EXPECT_TRUE(findings.isEmpty()) << described(findings);
        const QList<Finding> accessible = checkPage(withBody("<p>Sound <b>text</b>.</p>"), {doctype, true});
        EXPECT_TRUE(accessible.isEmpty()) << described(accessible);
    }
}

// The doctype is assumed only where the page has none of its own.
TEST(PageCheck, AssumesTheDoctypeOnlyWhenThePageHasNone)
{
    // A list item outside a list is reported under HTML 4.01 Transitional but not under HTML5, so
    // this finding tells which doctype was in force. With withBody it stays away although 4.01 is
    // assumed: the page's own doctype wins.
    const char* outside = "<li>x</li>";
    const char* message = "isn't allowed in";
    EXPECT_TRUE(findingWith(checkPage(withoutDoctype(outside), {AssumedDoctype::Html401Transitional, false}), message));
    EXPECT_FALSE(findingWith(checkPage(withoutDoctype(outside), {AssumedDoctype::Html5, false}), message));
    EXPECT_FALSE(findingWith(checkPage(withBody(outside), {AssumedDoctype::Html401Transitional, false}), message));
    EXPECT_TRUE(findingWith(checkPage(withoutDoctype(outside), {}), "missing <!DOCTYPE>"));
}

TEST(PageCheck, AccessibilityFindingsOnlyWhenAsked)
{
    // The image has no alt text, a fault that must be reported as Access exactly when the option
    // is on.
    const QString page = withBody("<p><img src=\"a.png\"></p>");
    for (const bool access : {false, true}) {
        const QList<Finding> findings = checkPage(page, {AssumedDoctype::Html5, access});
        const bool anyAccess = std::any_of(findings.begin(), findings.end(),
                                           [](const Finding& f) { return f.kind == FindingKind::Access; });
        EXPECT_EQ(anyAccess, access) << described(findings);
    }
}

TEST(PageCheck, OwnDoctypeBehindBlanksAndComments)
{
    EXPECT_TRUE(hasOwnDoctype(u"\xFEFF \n<!-- a -->\n<!doctype html>"));
    EXPECT_TRUE(hasOwnDoctype(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"));
    EXPECT_FALSE(hasOwnDoctype(u"<html><!doctype html>"));
    EXPECT_FALSE(hasOwnDoctype(u"<!-- <!doctype html>"));
    EXPECT_FALSE(hasOwnDoctype(u""));
}

// A paragraph separator is a line break to the check as to the page.
TEST(PageCheck, ParagraphSeparatorEndsALine)
{
    QString page = withBody("x\n<p>a</b></p>");
    page.replace(page.indexOf(u'\n', page.indexOf(u"x")), 1, QChar(0x2029));
    const Finding* f = findingWith(checkPage(page, {}), "discarding unexpected </b>");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->line, 4);
    EXPECT_EQ(f->column, 5);
}

// The runner hands back only the newest check's findings; a stopped or an
// overtaken one is dropped, and its end waits for no worker.
class CheckRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Results come back as queued calls: the thread needs its event loop.
        static int argc = 1;
        // QCoreApplication keeps references to argc and argv, so both are static and outlive this
        // call. The application is made once and serves the later tests as well.
        static char name[] = "checks";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        runner = std::make_unique<CheckRunner>();
        // Runs on a worker, hence the atomic counter. The count goes up only after the wait, so it
        // tells how many checks have got past the gate, and the message repeats the text to show
        // whose result arrived.
        runner->setCheck([this](QStringView text, const CheckOptions&) {
            if (text == u"slow")
                release.wait();
            ++ran;
            return QList<Finding>{{1, 1, FindingKind::Warning, text.toString()}};
        });
        QObject::connect(runner.get(), &CheckRunner::finished,
                         [this](const QList<Finding>& f) { results.append(f.first().message); });
    }
    // Events until `done` or a few seconds.
    template <typename Done>
    void until(Done done)
    {
        // Running out of time is no failure here; the expectations after the call have to notice
        // it.
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::promise<void> gate;
    // Built from gate, which therefore has to be declared first. Being shared, the future lets
    // several checks wait on it and stays ready once set.
    std::shared_future<void> release = gate.get_future().share();
    std::atomic<int> ran = 0;
    QStringList results;
    std::unique_ptr<CheckRunner> runner;
};

TEST_F(CheckRunnerTest, OvertakenCheckIsDropped)
{
    runner->start(QStringLiteral("slow"), {});
    runner->start(QStringLiteral("new"), {});
    until([this] { return !results.isEmpty(); });
    EXPECT_EQ(results, QStringList{QStringLiteral("new")});
    // The slow worker is still blocked here: running() speaks of the newest check, not of leftover
    // threads.
    EXPECT_FALSE(runner->running());
    gate.set_value();
    until([this] { return ran == 2; });
    QCoreApplication::processEvents();
    EXPECT_EQ(results, QStringList{QStringLiteral("new")});
}

TEST_F(CheckRunnerTest, StoppedCheckIsDropped)
{
    runner->start(QStringLiteral("slow"), {});
    EXPECT_TRUE(runner->running());
    runner->stop();
    EXPECT_FALSE(runner->running());
    gate.set_value();
    until([this] { return ran == 1; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(CheckRunnerTest, EndsWithoutWaitingForItsWorker)
{
    runner->start(QStringLiteral("slow"), {});
    runner.reset();  // would hang here if it joined the worker
    gate.set_value();
    // The worker outlives the runner but still uses the fixture's gate and counter, so the test
    // waits for it before the fixture goes.
    until([this] { return ran == 1; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(results.isEmpty());
}

}  // namespace

namespace {

TEST(MarkFindings, EachNamesTheTagEntityOrWordAtItsPlace)
{
    // The first line is 16 characters long, so the second starts at offset 17. Its first character
    // takes two UTF-16 units but one column, which puts column 2 at offset 19, not 18.
    const QString text = QString::fromUtf8("<p>a</b> &nbsp x\n\xf0\x9f\x98\x80word <i\n&#160;");
    QList<Finding> f = {{1, 5, FindingKind::Warning, {}}, {1, 10, FindingKind::Warning, {}},
                        {2, 2, FindingKind::Warning, {}}, {2, 7, FindingKind::Warning, {}},
                        {3, 1, FindingKind::Warning, {}}, {1, 99, FindingKind::Warning, {}},
                        {0, 0, FindingKind::Warning, {}}, {9, 1, FindingKind::Warning, {}}};
    markFindings(text, f);
    const auto named = [&](const Finding& x) { return text.mid(x.start, x.length); };
    EXPECT_EQ(named(f[0]), u"</b>");
    EXPECT_EQ(named(f[1]), u"&nbsp");
    EXPECT_EQ(named(f[2]), u"word");    // after a surrogate pair, one column
    EXPECT_EQ(named(f[3]), u"<i");      // a tag cut by the line's end
    EXPECT_EQ(named(f[4]), u"&#160;");
    EXPECT_EQ(f[5].start, 16);          // held to its line's end
    EXPECT_EQ(f[5].length, 0);
    EXPECT_EQ(f[6].start, -1);          // the page as a whole
    EXPECT_EQ(f[7].start, -1);          // past the last line
}

// Check as I Type: a check runs once typing pauses, never during it, and a
// check overtaken by typing is dropped.
class TypingCheckTest : public CheckRunnerTest {
protected:
    void SetUp() override
    {
        CheckRunnerTest::SetUp();
        // The source is asked through callbacks, so a test changes page or size and the next check
        // sees it. Size is separate from the text, which lets a test claim a large page without
        // building one.
        typing = std::make_unique<TypingCheck>(
            TypingCheck::Source{[this] { return page; }, [this] { return size; }, [] { return CheckOptions(); }});
        typing->setCheck([this](QStringView text, const CheckOptions&) {
            if (text == u"slow")
                release.wait();
            ++ran;
            return QList<Finding>{{1, 1, FindingKind::Warning, text.toString()}};
        });
        // An empty list is recorded as an empty string, so findings being cleared can be told from
        // no signal at all.
        QObject::connect(typing.get(), &TypingCheck::findingsChanged, [this](const QList<Finding>& f) {
            shown.append(f.isEmpty() ? QString() : f.first().message);
        });
    }
    // Frees a worker that may still be waiting. A promise can be set only once, so a test that
    // opens the gate itself must put a fresh one in its place.
    void TearDown() override { gate.set_value(); }

    QString page = QStringLiteral("a");
    qint64 size = 1;
    QStringList shown;
    std::unique_ptr<TypingCheck> typing;
};

TEST_F(TypingCheckTest, ChecksAfterAPauseAndDropsWhatTypingOvertook)
{
    typing->pageChanged();  // off: nothing at all
    waitFor(700);
    EXPECT_EQ(ran, 0);

    page = QStringLiteral("slow");
    typing->setOn(true);  // checks at once
    page = QStringLiteral("ab");
    for (int i = 0; i < 5; ++i) {  // typing: the slow check is overtaken
        typing->pageChanged();
        waitFor(100);
    }
    EXPECT_TRUE(shown.isEmpty() || shown == QStringList{QString()});
    // The gate is still shut, so "ab" arriving proves that the new check doesn't wait for the slow
    // one.
    until([this] { return shown.contains(u"ab"_qs); });
    EXPECT_EQ(shown.last(), u"ab"_qs);
    gate.set_value();
    gate = {};
    // Two runs in all: the slow check and a single one for "ab", although the page changed five
    // times.
    until([this] { return ran == 2; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown.contains(u"slow"_qs));
}

TEST_F(TypingCheckTest, ALargePageIsNotCheckedAsTyped)
{
    // One past the limit; neither switching on nor a change may start a check then.
    size = kLargeCheckedPage + 1;
    typing->setOn(true);
    typing->pageChanged();
    waitFor(700);
    EXPECT_EQ(ran, 0);
}

}  // namespace
