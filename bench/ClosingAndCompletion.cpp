#include "ClosingAndCompletion.h"

#include "Drive.h"
#include "Pages.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace {

constexpr double kFrameMs = 16.0;

const WritingHelps kOff{};
const WritingHelps kOn{true, true, false};

QListWidget* listOf(PageEditor* page)
{
    return page->findChild<QListWidget*>(QStringLiteral("namelist"));
}

// The rows on one page: typing in text and in a name, both helps on against
// both off, by turns.
void typingRows(std::vector<Row>& rows, PageEditor* page, const QString& size, const QString& where)
{
    page->setFocus();
    page->setSelStart(page->length() / 2);
    // Keystrokes are short: many of them keep the median steady.
    const Medians text = interleavedMs(101, {[&] { page->setWritingHelps(kOn); },
                                             [&] { QTest::keyClick(page, Qt::Key_X); }},
                                       {[&] { page->setWritingHelps(kOff); },
                                        [&] { QTest::keyClick(page, Qt::Key_X); }});
    rows.push_back({QStringLiteral("One typed character %1, the two helps on vs off").arg(where), size,
                    text.ours, text.floor, 1.1});
    rows.back().rounds = text.rounds;

    // A letter of a name: with the helps on the list is shown and follows it.
    // Each round's "<" comes after a tag ended, in text.
    const Medians name = interleavedMs(101, {[&] {
                                                 page->setWritingHelps(kOn);
                                                 QTest::keyClicks(page, QStringLiteral("> <"));
                                             },
                                             [&] { QTest::keyClick(page, Qt::Key_T); }},
                                       {[&] {
                                            page->setWritingHelps(kOff);
                                            QTest::keyClicks(page, QStringLiteral("> <"));
                                        },
                                        [&] { QTest::keyClick(page, Qt::Key_T); }});
    // What the list costs a key is far below a frame, but a list filtered and
    // drawn again is more than the 1.1 of a bare key: it is held to a frame,
    // and the key without it shown beside.
    rows.push_back({QStringLiteral("One letter of a name %1, the list shown (floor: a frame)").arg(where),
                    size, name.ours, kFrameMs, 1.0});
    rows.push_back({QStringLiteral("  the same letter, the helps off (floor: a frame)"), size, name.floor,
                    kFrameMs, 1.0});
    page->setWritingHelps(kOff);
}

}  // namespace

std::vector<Row> runClosingAndCompletion(const QString& dir, double scale)
{
    std::vector<Row> rows;
    auto w = newWindow(dir);
    PageEditor* page = w->activeEditor();

    const QString text = htmlPage(qsizetype(20 * MB * scale));
    const QString size = mb(double(text.size()) / MB);
    page->setText(text);
    while (!page->coloursSettled())
        QApplication::processEvents(QEventLoop::AllEvents);
    typingRows(rows, page, size, QStringLiteral("in text"));

    // The list, from the "<" typed to its first paint.
    page->setWritingHelps(kOn);
    page->setSelStart(page->length());
    QTest::keyClick(page, Qt::Key_Return);
    const Medians shown = interleavedMs(31, {[&] { QTest::keyClick(page, Qt::Key_Backspace); },
                                             [&] {
                                                 QTest::keyClicks(page, QStringLiteral("<"));
                                                 QApplication::processEvents();
                                                 if (!listOf(page)->isVisible())
                                                     qFatal("no list shown");
                                             }},
                                        {nullptr, [] {}});
    rows.push_back({QStringLiteral("The list shown after \"<\" (floor: a frame)"), size, shown.ours,
                    kFrameMs, 1.0});

    // "</" where every element before it is closed, past the search's reach.
    QString closed = QStringLiteral("<html><body>\n");
    while (closed.size() < qsizetype(20 * MB * scale))
        closed += QStringLiteral("<p>Some <b>bold</b> words and <a href=x.html>a link</a>.</p>\n");
    page->setText(closed);
    page->setSelStart(page->length());
    while (!page->coloursSettled())
        QApplication::processEvents(QEventLoop::AllEvents);
    const Medians far = interleavedMs(31, {[&] {
                                               QTest::keyClick(page, Qt::Key_Escape);
                                               QTest::keyClicks(page, QStringLiteral("<"));
                                           },
                                           [&] { QTest::keyClicks(page, QStringLiteral("/")); }},
                                      {nullptr, [] {}});
    rows.push_back({QStringLiteral("\"</\" with the open element out of reach (floor: a frame)"), size,
                    far.ours, kFrameMs, 1.0});
    page->setWritingHelps(kOff);

    // A line of 1 MB.
    page->setText(htmlLine(qsizetype(MB * scale)));
    while (!page->coloursSettled())
        QApplication::processEvents(QEventLoop::AllEvents);
    typingRows(rows, page, mb(double(page->length()) / MB), QStringLiteral("in a line"));
    return rows;
}
