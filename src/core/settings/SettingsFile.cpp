/*
 * Turns the settings into lines of text and back, one value to a line, with the table from
 * storedValues() saying how each is written, read and clamped. Loading empties overlong lines,
 * decodes the bytes, checks that enough lines have a known form, and only then hands each value
 * its line. Saving builds all the bytes first and then replaces the file. The encode and decode
 * functions are the forms a single line can take, and mergeNewest joins two changed copies of a
 * list.
 */
#include "core/settings/SettingsFile.h"

#include "core/io/Charsets.h"
#include "core/io/GuardedFiles.h"
#include "core/settings/StoredValues.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

const QString kTrue = QStringLiteral("#TRUE#");
const QString kFalse = QStringLiteral("#FALSE#");

// Files we wrote are UTF-8; files from before that are Windows-1252.
QString decodeFile(const QByteArray& bytes)
{
    // The whole file is judged at once: a single byte sequence that is not UTF-8 makes all of it
    // Windows-1252. Plain ASCII reads the same either way.
    if (isValidUtf8(bytes))
        return decodeUtf8(bytes);
    return decodeWindows1252(bytes);
}

// The first `max` lines; LF ends a line, a CR before it belongs to the ending.
std::vector<QStringView> splitLines(QStringView text, int max)
{
    // The views point into the caller's text, which must outlive them. "a\r\nb\n" gives "a" and
    // "b": an LF at the very end starts no further line.
    std::vector<QStringView> lines;
    qsizetype start = 0;
    while (start < text.size() && int(lines.size()) < max) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        // `next` differs from `end` only when an LF was found, so a CR at the end of an unfinished
        // last line is kept.
        if (next != end && line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

// A quote would end the plain form early, and a CR or LF would break the item over two lines and
// shift those after it. A backslash alone needs no escaping, because the plain form reads it
// literally.
bool needsEscapedForm(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    }
    return false;
}

QString encodeEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8 + 3);
    out += QLatin1String("~\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        default: out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString decodeEscaped(QStringView body)
{
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('"'))
            break;
        if (c != QLatin1Char('\\') || i + 1 == body.size()) {
            out += c;  // a backslash that ends the line stays as it is
            continue;
        }
        const QChar e = body[++i];
        if (e == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else
            out += e;
    }
    return out;
}

void appendLine(QByteArray& out, const QString& item)
{
    out += item.toUtf8();
    out += "\r\n";
}

// Lines past the limit become empty: no item is that long, and a menu entry
// of megabytes would freeze the menu.
QByteArray withoutLongLines(const QByteArray& bytes)
{
    // Values are found by line number, so an overlong line loses its content but keeps its LF.
    // `out` is filled only from the first such line on, starting with a copy of everything before
    // it; if there is none, the input is returned as it came.
    QByteArray out;
    qsizetype start = 0;
    bool cut = false;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (end - start > kSettingsLineLimit) {
            if (!cut) {
                out = bytes.first(start);
                cut = true;
            }
        } else if (cut) {
            out += QByteArrayView(bytes).sliced(start, end - start);
        }
        if (cut && end < bytes.size())
            out += '\n';
        start = end + 1;
    }
    return cut ? out : bytes;
}

bool inLineForm(QStringView line)
{
    // Each test asks whether a value was decoded, not what it is: 0, #FALSE# and "" all count,
    // while an empty line does not.
    const QString item = line.toString();
    return decodeText(item) || decodeNumber(item) || decodeBoolean(item);
}

}  // namespace

QString encodeText(const QString& text)
{
    if (needsEscapedForm(text))
        return encodeEscaped(text);
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString encodeNumber(double value)
{
    // No form for these; the line stays empty, as for a value never set.
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");  // also -0
    // Shortest fixed notation that reads back as the same double; no exponent.
    char buffer[400];
    // The buffer has room for the longest case, a tiny fraction with over 300 zeros after the
    // point. The result does not depend on the locale, so the point is always ".".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString encodeBoolean(bool value)
{
    return value ? kTrue : kFalse;
}

std::optional<QString> decodeText(const QString& line)
{
    if (line.startsWith(QLatin1String("~\"")))
        return decodeEscaped(QStringView(line).sliced(2));
    if (!line.startsWith(QLatin1Char('"')))
        return std::nullopt;
    // An inner quote ends the text, as it did in files written before the
    // escaped form; without a closing quote the text runs to the line's end.
    const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
    // For "ab"c the closing quote is at 3, so two characters are taken and the c is dropped.
    return line.mid(1, close < 0 ? -1 : close - 1);
}

std::optional<double> decodeNumber(const QString& line)
{
    // -?digits(.digits)? and nothing else.
    const qsizetype n = line.size();
    qsizetype i = 0;
    if (i < n && line[i] == QLatin1Char('-'))
        ++i;
    const qsizetype intStart = i;
    bool intNonZero = false;
    // Remembers whether the whole part has a digit other than 0, which later tells a number too
    // large from one too small.
    while (i < n && line[i] >= QLatin1Char('0') && line[i] <= QLatin1Char('9'))
        intNonZero |= line[i++] != QLatin1Char('0');
    if (i == intStart)
        return std::nullopt;
    if (i < n && line[i] == QLatin1Char('.')) {
        const qsizetype fracStart = ++i;
        while (i < n && line[i] >= QLatin1Char('0') && line[i] <= QLatin1Char('9'))
            ++i;
        if (i == fracStart)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    // The check above has already refused forms such as "+1", ".5", "1." and "1e3", and words such
    // as "inf" that from_chars would accept.
    const std::string ascii = line.toStdString();
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                        std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large to hold is unreadable.
        if (intNonZero)
            return std::nullopt;
        return 0.0;
    }
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> decodeBoolean(const QString& line)
{
    if (line == kTrue)
        return true;
    if (line == kFalse)
        return false;
    return std::nullopt;
}

QByteArray writeSettings(const Settings& s)
{
    QByteArray out;
    // Lines go out in the table's order while readSettings looks them up by `line`, so the order
    // of the table must agree with those numbers.
    for (const StoredValue& value : storedValues())
        appendLine(out, value.write(s));
    return out;
}

void readSettings(const QByteArray& bytes, Settings& s)
{
    const QString text = decodeFile(withoutLongLines(bytes));
    const std::vector<QStringView> lines = splitLines(text, kSettingsLineCount);
    for (const StoredValue& value : storedValues()) {
        // `line` counts from 1. A file that ends early gives std::nullopt for the values past its
        // end, and each value's own `read` decides what that means.
        const SettingsLine line = value.line <= int(lines.size())
                                      ? SettingsLine(lines[std::size_t(value.line - 1)])
                                      : std::nullopt;
        value.read(line, s);
    }
}

void clampGeometry(Settings& s)
{
    for (const StoredValue& value : storedValues()) {
        if (value.clamp)
            value.clamp(s);
    }
}

bool looksLikeSettings(const QByteArray& bytes)
{
    const QString text = decodeFile(withoutLongLines(bytes));
    const std::vector<QStringView> lines = splitLines(text, kSettingsLineCount);
    qsizetype inForm = 0;
    for (const QStringView line : lines)
        inForm += inLineForm(line) ? 1 : 0;
    // At least a third of the lines must have a known form: 10 lines need 4, since 3 * 3 is only
    // 9. A file without lines passes.
    return 3 * inForm >= qsizetype(lines.size());
}

QStringList mergeNewest(const QStringList& mine, const QStringList& base,
                        const QStringList& theirs, int capacity)
{
    // Mine gained the fewest entries at its front that leave the rest as
    // base was, less those entries: an entry opened again moves to the front.
    qsizetype gained = 0;
    // With base a, b, c and mine d, a, b, one entry is gained: the rest, a, b, matches the start
    // of base, whose c fell off the end. Mine c, a, b also gains one, as c is taken out of base
    // before comparing. If nothing matches, the loop runs out and all of mine counts as gained.
    for (; gained < mine.size(); ++gained) {
        const QStringList front = mine.first(gained);
        QStringList rest;
        for (const QString& entry : base) {
            if (!front.contains(entry))
                rest.append(entry);
        }
        if (mine.sliced(gained) == rest.first(std::min(rest.size(), mine.size() - gained)))
            break;
    }
    QStringList merged;
    // Gained entries come before theirs, and the first of two equal entries wins: d gained and
    // theirs e, a, b give d, e, a at a capacity of 3.
    for (const QStringList& part : {mine.first(gained), theirs}) {
        for (const QString& entry : part) {
            if (merged.size() < capacity && !entry.isEmpty() && !merged.contains(entry))
                merged.append(entry);
        }
    }
    return merged;
}

SettingsRead loadSettingsFile(const QString& path, Settings& s)
{
    const GuardedRead read = readOwnBytes(path, kSettingsFileLimit);
    SettingsRead result;
    result.result = read.result;
    // Content is judged before any value is read, so a file of another kind does not overwrite the
    // settings in `s`.
    result.settings = read.ok() && looksLikeSettings(read.bytes);
    if (result.ok()) {
        readSettings(read.bytes, s);
        result.stamp = read.stamp;
    }
    // Runs after a failed read too, so the values already in `s` are clamped either way.
    clampGeometry(s);
    return result;
}

FileResult saveSettingsFile(const QString& path, const Settings& s)
{
    const QByteArray bytes = writeSettings(s);
    // A short write counts as a failure, so a partly written file is not reported as a success.
    const auto write = [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); };
    return replaceOwnFile(path, write, true, true);
}
