/*
 * Times opening and saving a large page in each of two legacy encodings through the editor's
 * window, against a floor that converts the same text with ICU and uses a bare edit or a plain
 * file write. Each kind's text is built and encoded once, untimed, and written to a file that both
 * sides open. The save rounds then work on the page the open rounds left loaded, so opening must
 * come first.
 */
#include "Encodings.h"

#include "Drive.h"
#include "Pages.h"
#include "core/pages/PageCommands.h"
#include "gui/editor/PageEditor.h"
#include "gui/window/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>

#include <unicode/ucnv.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Lets unique_ptr close the converter when it goes out of scope; a null pointer never reaches it.
struct Closer {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

std::unique_ptr<UConverter, Closer> converter(const char* name)
{
    UErrorCode err = U_ZERO_ERROR;
    return std::unique_ptr<UConverter, Closer>(ucnv_open(name, &err));
}

// The library alone, each way.
QString icuDecode(const char* name, const QByteArray& bytes)
{
    const auto c = converter(name);
    // One UTF-16 unit per byte is the upper bound here: a Shift_JIS character takes one or two
    // bytes and gives one unit. The text is cut to the real length afterwards.
    QString text(bytes.size(), Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(text.data()),
                                    int32_t(text.size()), bytes.constData(),
                                    int32_t(bytes.size()), &err);
    text.truncate(n);
    return text;
}

// Serves twice: it makes the file both sides open, and it is the conversion timed in the save
// floor.
QByteArray icuEncode(const char* name, const QString& text)
{
    const auto c = converter(name);
    // Neither encoding needs more than two bytes for a UTF-16 unit, so twice the length holds the
    // result.
    QByteArray bytes(text.size() * 2 + 16, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(c.get(), bytes.data(), int32_t(bytes.size()),
                                      reinterpret_cast<const UChar*>(text.constData()),
                                      int32_t(text.size()), &err);
    bytes.truncate(n);
    return bytes;
}

struct Legacy {
    const char* title;
    const char* label;  // declared in the page
    const char* icu;
    QStringList words;
    // Turns a size in bytes into a count of characters: at full scale 20 MB is 20971520 bytes, and
    // divided by 1.36 that asks for 15420235 characters of Shift_JIS.
    double bytesPerCharacter;
};

}  // namespace

std::vector<Row> runEncodings(MainWindow& w, QPlainTextEdit& bare, const QString& dir, double scale)
{
    std::vector<Row> rows;
    const int runs = 5;
    const int openRuns = 9;
    PageEditor* page = w.activeEditor();
    const Legacy kinds[] = {
        {"Shift_JIS", "shift_jis", "ibm-943_P15A-2003",
         {"日本", "東京", "桜", "山", "川", "電車", "学校", "友達", "今日は", "天気", "ありがとう",
          "こんにちは", "カタカナ", "ｶﾀｶﾅ", "図書館", "音楽", "page", "2027"},
         1.36},
        {"Windows-1252", "windows-1252", "windows-1252",
         {"caf\u00E9", "cr\u00E8me", "na\u00EFve", "fa\u00E7ade", "\u00FCber", "Stra\u00DFe", "a\u00F1o",
          "\u20AC", "\u201Cquoted\u201D", "\u2014", "river", "stone", "light", "window"},
         1.0},
    };
    for (const Legacy& kind : kinds) {
        const QString text =
            QStringLiteral("<html><head><meta charset=\"%1\"></head>\n").arg(QLatin1String(kind.label)) +
            htmlPageOf(kind.words, qsizetype(20 * MB * scale / kind.bytesPerCharacter));
        const QByteArray bytes = icuEncode(kind.icu, text);
        const QString path = dir + QStringLiteral("/%1.html").arg(QLatin1String(kind.label));
        writeBytes(path, bytes);
        const QString size = mb(bytes.size() / double(MB));

        // The first function of each pair readies a run: the page is emptied and marked saved
        // again, so that every open starts from the same state.
        const Timed openOurs{[&] {
            page->setText(QString());
            w.pageCommands().pages().setSaved(1, true);
        }, [&] { openThroughDialog(w, path); }};
        const Timed openFloor{[&] { bare.clear(); }, [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            bare.setPlainText(icuDecode(kind.icu, f.readAll()));
        }};
        const Medians open = interleavedMs(openRuns, openOurs, openFloor);
        rows.push_back({QStringLiteral("Open a %1 document").arg(QLatin1String(kind.title)), size,
                        open.ours, open.floor, 1.25});
        // With the rounds set, the row is judged by the median of their ratios, not by the ratio
        // of the two medians.
        rows.back().rounds = open.rounds;

        const Timed saveOurs{nullptr, [&] { action(w, "save")->trigger(); }};
        const Timed saveFloor{nullptr, [&] {
            QSaveFile f(dir + QStringLiteral("/floor.html"));
            f.open(QIODevice::WriteOnly);
            f.write(icuEncode(kind.icu, text));
            f.commit();
            // The commit renames a temporary file into place; syncing the directory makes that
            // rename durable, and its cost counts in the floor.
            const int d = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
            ::fsync(d);
            ::close(d);
        }};
        const Medians save = interleavedMs(runs, saveOurs, saveFloor);
        rows.push_back({QStringLiteral("Save a %1 page").arg(QLatin1String(kind.title)), size,
                        save.ours, save.floor, 1.25});
        rows.back().rounds = save.rounds;
        // Both edits are emptied so that the next encoding does not start with this one's text in
        // memory.
        page->setText(QString());
        w.pageCommands().pages().setSaved(1, true);
        bare.clear();
    }
    return rows;
}
