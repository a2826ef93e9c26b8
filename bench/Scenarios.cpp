#include "Scenarios.h"

#include "Drive.h"
#include "Encodings.h"
#include "Pages.h"
#include "core/pages/DocumentCodec.h"
#include "core/pages/PageCommands.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The floors for replace and strip edit as the editor's own runs do, in one
// edit block: the document is laid out once at the end, not after every edit.
void inOneEditBlock(QTextDocument* doc, const std::function<void(QTextDocument*)>& edits)
{
    // An edit block belongs to the document, not to this cursor, so edits made through the
    // callback's own cursors join it too.
    QTextCursor block(doc);
    block.beginEditBlock();
    edits(doc);
    block.endEditBlock();
}

struct Bare {
    QMainWindow window;
    // Members are initialised in the order they are declared, so the window above must come first:
    // it is the parent here, and it deletes the editor.
    QPlainTextEdit* edit = new QPlainTextEdit(&window);
    Bare()
    {
        window.setCentralWidget(edit);
        window.resize(575, 372);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
};

}  // namespace

// The comparison is exact and case-sensitive: a misspelt name selects no group and raises no
// error.
bool wantedGroup(const QStringList& groups, const char* group)
{
    return groups.isEmpty() || groups.contains(QLatin1String(group));
}

std::vector<Row> runScenarios(const QString& dir, double scale, const QStringList& groups)
{
    const auto wanted = [&groups](const char* group) { return wantedGroup(groups, group); };
    std::vector<Row> rows;
    const auto size = [scale](qsizetype bytes) { return qsizetype(bytes * scale); };
    const int runs = 5;
    // The replace and strip runs are short and their growth is a ratio of two
    // medians: more runs keep it steady.
    const int editRuns = 15;
    const int openRuns = 9;
    auto w = newWindow(dir);
    Bare bare;
    PageEditor* page = w->activeEditor();

    // Open a 20 MB document.
    if (wanted("document")) {
        const QString text = htmlPage(size(20 * MB));
        const QString path = dir + QStringLiteral("/open.html");
        const QByteArray bytes = text.toUtf8();
        writeBytes(path, bytes);
        const auto emptyPage = [&] {
            page->setText(QString());
            w->pageCommands().pages().setSaved(1, true);
        };
        const auto openOurs = [&](const QString& file) -> Timed {
            return {emptyPage, [&w, file] { openThroughDialog(*w, file); }};
        };
        const Timed openFloor{[&] { bare.edit->clear(); }, [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            bare.edit->setPlainText(QString::fromUtf8(f.readAll()));
        }};
        // Opening swings with the machine more than the rest: more rounds,
        // and the ratio read round by round.
        const Medians open = interleavedMs(openRuns, openOurs(path), openFloor);
        rows.push_back({QStringLiteral("Open a document"), mb(bytes.size() / double(MB)), open.ours,
                        open.floor, 1.25});
        rows.back().rounds = open.rounds;

        // Save the page just opened.
        const Timed saveOurs{nullptr, [&] { action(*w, "save")->trigger(); }};
        const Timed saveFloor{nullptr, [&] {
            QSaveFile f(dir + QStringLiteral("/floor.html"));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            f.commit();
            // A save that is to outlast a power cut syncs its directory as well.
            const int d = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
            ::fsync(d);
            ::close(d);
        }};
        const Medians save = interleavedMs(runs, saveOurs, saveFloor);
        rows.push_back({QStringLiteral("Save a page"), mb(bytes.size() / double(MB)), save.ours,
                        save.floor, 1.5});

        // One tag insertion at the end of the page, undo snapshot included.
        const Medians insert = interleavedMs(runs, {[&] { page->setSelStart(page->length()); },
                                                    [&] { action(*w, "bold")->trigger(); }},
                                             {nullptr, [&] {
            QFile f(dir + QStringLiteral("/floor.tlp"));
            f.open(QIODevice::WriteOnly);
            f.write(bare.edit->document()->toRawText().toUtf8());
        }});
        rows.push_back({QStringLiteral("One InsertTags (undo snapshot included)"),
                        mb(bytes.size() / double(MB)), insert.ours, insert.floor, 1.5});

        // One typed character at the end.
        page->setFocus();
        page->setSelStart(page->length());
        bare.edit->moveCursor(QTextCursor::End);
        const Medians type = interleavedMs(31, {nullptr, [&] { QTest::keyClick(page, Qt::Key_X); }},
                                           {nullptr, [&] { QTest::keyClick(bare.edit, Qt::Key_X); }});
        rows.push_back({QStringLiteral("One typed character at the end"),
                        mb(bytes.size() / double(MB)), type.ours, type.floor, 1.5});

        // The same keystroke with the page's edit history kept, against the
        // same window keeping none, by turns.
        EditorCore& core = w->core();
        const Medians history = interleavedMs(31, {[&] { core.setHistoryOn(true); },
                                                   [&] { QTest::keyClick(page, Qt::Key_X); }},
                                              {[&] { core.setHistoryOn(false); },
                                               [&] { QTest::keyClick(page, Qt::Key_X); }});
        core.setHistoryOn(true);
        rows.push_back({QStringLiteral("One typed character, edit history kept"),
                        mb(bytes.size() / double(MB)), history.ours, history.floor, 1.1});

        // Find Next with the only match at the end.
        page->setSelStart(page->length());
        page->setSelText(QStringLiteral(" zyzzyva"));
        bare.edit->moveCursor(QTextCursor::End);
        bare.edit->insertPlainText(QStringLiteral(" zyzzyva"));
        findThroughDialog(*w, QStringLiteral("zyzzyva"));
        const Medians find = interleavedMs(runs, {[&] { page->setSelStart(0); },
                                                  [&] { action(*w, "findnext")->trigger(); }},
                                           {nullptr, [&] {
            QTextCursor from(bare.edit->document());
            bare.edit->document()->find(QStringLiteral("zyzzyva"), from,
                                        QTextDocument::FindWholeWords);
        }});
        rows.push_back({QStringLiteral("Find Next, the only match at the end"),
                        mb(bytes.size() / double(MB)), find.ours, find.floor, 1.2});
        page->setText(QString());
        bare.edit->clear();

        // The same page with CR LF line endings and one line in ten ending in
        // LF alone: each line's ending is kept beside the text, and a save
        // reads the page once more, to hash its lines and give each its own
        // ending, before it writes it.
        QByteArray mixed;
        mixed.reserve(bytes.size() + bytes.size() / 32);
        int line = 0;
        for (const char c : bytes) {
            if (c == '\n' && ++line % 10 != 0)
                mixed.append('\r');
            mixed.append(c);
        }
        const QString mixedPath = dir + QStringLiteral("/mixed.html");
        writeBytes(mixedPath, mixed);
        const Medians mixedOpen = interleavedMs(openRuns, openOurs(mixedPath), openFloor);
        rows.push_back({QStringLiteral("Open a document, mixed line endings"),
                        mb(mixed.size() / double(MB)), mixedOpen.ours, mixedOpen.floor, 1.25});
        rows.back().rounds = mixedOpen.rounds;
        const Medians mixedSave = interleavedMs(runs, saveOurs, saveFloor);
        rows.push_back({QStringLiteral("Save a page, mixed line endings"),
                        mb(mixed.size() / double(MB)), mixedSave.ours, mixedSave.floor, 4.0});
        emptyPage();
    }

    // Open and save in Shift_JIS and Windows-1252.
    if (wanted("encoding")) {
        const std::vector<Row> encodings = runEncodings(*w, *bare.edit, dir, scale);
        rows.insert(rows.end(), encodings.begin(), encodings.end());
    }

    // Page switch between two 10 MB pages.
    if (wanted("switch")) {
        const QString a = htmlPage(size(10 * MB), 11);
        const QString b = htmlPage(size(10 * MB), 12);
        auto* scroll = w->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
        scroll->setValue(1);
        page->setText(a);
        scroll->setValue(2);
        page->setText(b);
        bare.edit->setPlainText(a);
        const QString scratch = dir + QStringLiteral("/floor-switch.tlp");
        writeBytes(scratch, b.toUtf8());
        const Medians pageSwitch = interleavedMs(runs, {nullptr, [&] {
            scroll->setValue(scroll->value() == 1 ? 2 : 1);
        }}, {nullptr, [&] {
            writeBytes(dir + QStringLiteral("/floor-out.tlp"),
                       bare.edit->document()->toRawText().toUtf8());
            QFile f(scratch);
            f.open(QIODevice::ReadOnly);
            bare.edit->setPlainText(QString::fromUtf8(f.readAll()));
        }});
        rows.push_back({QStringLiteral("Page switch between two pages"),
                        mb(a.toUtf8().size() / double(MB)), pageSwitch.ours, pageSwitch.floor, 1.3});
        page->setText(QString());
        scroll->setValue(1);
        page->setText(QString());
        bare.edit->clear();
    }

    // Replace without confirmation and strip tags over a selection, each at
    // the full and at half the count. The two counts run by turns as well as
    // ours and the floor, so that their ratio, the growth, is not one phase
    // of the machine against another.
    // The growth is read round by round: the full count's time over the half's.
    const auto bothCounts = [&](const std::function<Timed(double part)>& ours,
                                const std::function<Timed(double part)>& floor,
                                const std::function<void(double part, const Medians&)>& row) {
        const std::vector<std::vector<double>> t =
            interleavedTimes(editRuns, {ours(1.0), floor(1.0), ours(0.5), floor(0.5)});
        std::vector<double> growth;
        for (size_t i = 0; i < t[0].size(); ++i)
            growth.push_back(t[0][i] / t[2][i]);
        row(1.0, {median(t[0]), median(t[1])});
        rows.back().growth = median(growth);
        row(0.5, {median(t[2]), median(t[3])});
    };
    if (wanted("replace")) {
        const auto count = [scale](double part) { return int(100000 * scale * part); };
        const QString texts[2] = {
            pageWithWord(size(10 * MB), count(1.0), QStringLiteral("zebra")),
            pageWithWord(size(qsizetype(10 * MB * 0.5)), count(0.5), QStringLiteral("zebra"))};
        const auto text = [&texts](double part) -> const QString& { return texts[part < 1 ? 1 : 0]; };
        bothCounts(
            [&](double part) -> Timed {
                return {[&, part] { page->setText(text(part)); }, [&] {
                    replaceThroughDialog(*w, QStringLiteral("zebra"), QStringLiteral("horse"));
                }};
            },
            [&](double part) -> Timed {
                return {[&, part] { bare.edit->setPlainText(text(part)); }, [&] {
                    inOneEditBlock(bare.edit->document(), [](QTextDocument* doc) {
                        QTextCursor c(doc);
                        while (true) {
                            c = doc->find(QStringLiteral("zebra"), c, QTextDocument::FindWholeWords);
                            if (c.isNull())
                                break;
                            c.insertText(QStringLiteral("horse"));
                        }
                    });
                }};
            },
            [&](double part, const Medians& m) {
                rows.push_back({QStringLiteral("Replace, no confirmation, %1 matches").arg(count(part)),
                                mb(text(part).toUtf8().size() / double(MB)), m.ours, m.floor, 1.5});
            });
    }
    if (wanted("strip")) {
        const auto tags = [scale](double part) { return int(200000 * scale * part); };
        const QString texts[2] = {pageWithTags(size(5 * MB), tags(1.0)),
                                  pageWithTags(size(qsizetype(5 * MB * 0.5)), tags(0.5))};
        const auto text = [&texts](double part) -> const QString& { return texts[part < 1 ? 1 : 0]; };
        bothCounts(
            [&](double part) -> Timed {
                return {[&, part] {
                            page->setText(text(part));
                            page->setSelStart(0);
                            page->setSelLength(page->length());
                        },
                        [&] { action(*w, "striptags")->trigger(); }};
            },
            [&](double part) -> Timed {
                return {[&, part] { bare.edit->setPlainText(text(part)); }, [&] {
                    inOneEditBlock(bare.edit->document(), [](QTextDocument* doc) {
                        QTextCursor c(doc);
                        while (true) {
                            const QTextCursor lt =
                                doc->find(QStringLiteral("<"), c, QTextDocument::FindCaseSensitively);
                            if (lt.isNull())
                                break;
                            const QTextCursor gt = doc->find(QStringLiteral(">"), lt.selectionStart(),
                                                             QTextDocument::FindCaseSensitively);
                            if (gt.isNull())
                                break;
                            c = QTextCursor(doc);
                            c.setPosition(lt.selectionStart());
                            c.setPosition(gt.selectionEnd(), QTextCursor::KeepAnchor);
                            c.removeSelectedText();
                        }
                    });
                }};
            },
            [&](double part, const Medians& m) {
                rows.push_back({QStringLiteral("Strip tags over a selection, %1 tags").arg(tags(part)),
                                mb(text(part).toUtf8().size() / double(MB)), m.ours, m.floor, 1.5});
            });
    }
    page->setText(QString());
    bare.edit->clear();

    return rows;
}
