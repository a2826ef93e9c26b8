#include "PageChecks.h"

#include "Drive.h"
#include "Pages.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "core/check/TidySetup.h"

namespace {

Bool TIDY_CALL countMessage(TidyMessage message)
{
    ++*static_cast<int*>(tidyGetAppData(tidyGetMessageDoc(message)));
    return no;
}

// The floor: libtidy alone on the page's UTF-8, set up as the check sets it
// up, the messages only counted.
void tidyAlone(const QString& text, const QByteArray& utf8)
{
    int messages = 0;
    TidyDoc doc = tidyCreate();
    tidySetAppData(doc, &messages);
    tidySetMessageCallback(doc, countMessage);
    setUpTidy(doc, text, {});
    runTidy(doc, utf8.constData());
    tidyRelease(doc);
}

// Until the Page check window shows the rows of the check it started.
void checkThroughWindow(MainWindow& w)
{
    action(w, "checkpage")->trigger();
    auto* stop = w.findChild<QPushButton*>(QStringLiteral("stopcheck"));
    while (stop->isEnabled())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

std::vector<Row> runPageChecks(const QString& dir, double scale)
{
    std::vector<Row> rows;
    const QString text = htmlPage(qsizetype(MB * scale));
    const QString size = mb(text.toUtf8().size() / double(MB));

    auto w = newWindow(dir);
    PageEditor* page = w->activeEditor();
    page->setText(text);
    // Colouring finds its states in idle steps: done before the timing, so
    // that the window waits for the check as an idle editor would.
    while (!page->coloursSettled())
        QApplication::processEvents(QEventLoop::AllEvents);
    checkThroughWindow(*w);  // the window made once, as a person's second check finds it
    const QByteArray utf8 = text.toUtf8();
    const Medians check = interleavedMs(21, {nullptr, [&] { checkThroughWindow(*w); }},
                                        {nullptr, [&] { tidyAlone(text, utf8); }});
    rows.push_back({QStringLiteral("Check Page (window to rows) vs libtidy alone"), size, check.ours,
                    check.floor, 1.2});
    rows.back().rounds = check.rounds;

    // Typing: the same page in a second window with Check as I Type off.
    auto off = newWindow(dir);
    PageEditor* offPage = off->activeEditor();
    offPage->setText(text);
    action(*w, "checkasitype")->trigger();
    QTest::qWait(2000);  // the check of the page shown has ended
    for (PageEditor* p : {page, offPage}) {
        p->setSelStart(p->length());
        p->setFocus();
    }
    const Medians type = interleavedMs(31, {nullptr, [&] { QTest::keyClick(page, Qt::Key_X); }},
                                       {nullptr, [&] { QTest::keyClick(offPage, Qt::Key_X); }});
    rows.push_back({QStringLiteral("One typed character, Check as I Type on vs off"), size, type.ours,
                    type.floor, 1.05});
    rows.back().rounds = type.rounds;
    action(*w, "checkasitype")->trigger();
    return rows;
}
