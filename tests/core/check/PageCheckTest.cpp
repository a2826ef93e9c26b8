#include "core/check/CheckRunner.h"
#include "core/check/PageCheck.h"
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
    const char* outside = "<li>x</li>";
    const char* message = "isn't allowed in";
    EXPECT_TRUE(findingWith(checkPage(withoutDoctype(outside), {AssumedDoctype::Html401Transitional, false}), message));
    EXPECT_FALSE(findingWith(checkPage(withoutDoctype(outside), {AssumedDoctype::Html5, false}), message));
    EXPECT_FALSE(findingWith(checkPage(withBody(outside), {AssumedDoctype::Html401Transitional, false}), message));
    EXPECT_TRUE(findingWith(checkPage(withoutDoctype(outside), {}), "missing <!DOCTYPE>"));
}

TEST(PageCheck, AccessibilityFindingsOnlyWhenAsked)
{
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
        static char name[] = "checks";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        runner = std::make_unique<CheckRunner>();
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
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::promise<void> gate;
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
    until([this] { return ran == 1; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(results.isEmpty());
}

}  // namespace
