#include "core/settings/SettingsFile.h"

#include "core/io/Charsets.h"
#include "core/io/GuardedFiles.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Line numbers (1-based) of the records.
constexpr int kRecentLine = 3;
constexpr int kRecentCount = 6;
constexpr int kUrlLine = 9;
constexpr int kUrlCount = kUrlHistorySize;
constexpr int kTagLine = 34;
constexpr int kTagCount = 12;
constexpr int kHeightLine = 70;
constexpr int kWidthLine = 71;
constexpr int kFontNameLine = 72;
constexpr int kFontSizeLine = 73;
constexpr int kFontBoldLine = 74;
constexpr int kTagCaseLine = 75;
constexpr int kPlacementLine = 76;
constexpr int kCentreLine = 77;
constexpr int kToolbarLine = 78;
constexpr int kNetscapeLine = 79;
constexpr int kAutoHelpLine = 80;
constexpr int kTopLine = 81;
constexpr int kLeftLine = 82;
constexpr int kColourTagsLine = 83;

const QString kTrue = QStringLiteral("#TRUE#");
const QString kFalse = QStringLiteral("#FALSE#");

// Files we wrote are UTF-8; files from before that are Windows-1252.
QString decodeFile(const QByteArray& bytes)
{
    if (isValidUtf8(bytes))
        return decodeUtf8(bytes);
    return decodeWindows1252(bytes);
}

// The first `max` lines; LF ends a line, a CR before it belongs to the ending.
std::vector<QStringView> splitLines(QStringView text, int max)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    while (start < text.size() && int(lines.size()) < max) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        if (next != end && line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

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

using Line = std::optional<QStringView>;  // nullopt: the file ended before it

void readRecentFile(Line line, QString& field)
{
    if (!line || line->isEmpty()) {
        field.clear();
        return;
    }
    if (auto text = decodeText(line->toString()))
        field = *text;
}

void readOptionalText(Line line, std::optional<QString>& field)
{
    if (!line)
        return;
    if (line->isEmpty())
        field.reset();
    else if (auto text = decodeText(line->toString()))
        field = *text;
}

void readOptionalNumber(Line line, std::optional<double>& field)
{
    if (!line)
        return;
    if (line->isEmpty())
        field.reset();
    else if (auto number = decodeNumber(line->toString()))
        field = *number;
}

void readInt(Line line, int& field)
{
    if (!line)
        return;
    const std::optional<double> number = decodeNumber(line->toString());
    if (!number)
        return;
    const double rounded = std::round(*number);
    if (rounded <= double(INT_MIN))
        field = INT_MIN;
    else if (rounded >= double(INT_MAX))
        field = INT_MAX;
    else
        field = int(rounded);
}

// `fallback` for a record that is missing or holds no Boolean.
bool readSwitch(Line line, bool fallback = false)
{
    return line ? decodeBoolean(line->toString()).value_or(fallback) : fallback;
}

void appendLine(QByteArray& out, const QString& item)
{
    out += item.toUtf8();
    out += "\r\n";
}

QString encodeOptional(const std::optional<QString>& text)
{
    return text ? encodeText(*text) : QString();
}

QString encodeOptional(const std::optional<double>& number)
{
    return number ? encodeNumber(*number) : QString();
}

// Lines past the limit become empty: no item is that long, and a menu entry
// of megabytes would freeze the menu.
QByteArray withoutLongLines(const QByteArray& bytes)
{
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
    const QString item = line.toString();
    return decodeText(item) || decodeNumber(item) || decodeBoolean(item);
}

void clampOne(std::optional<double>& value, double minimum, double fallback)
{
    if (!value || !(*value >= minimum))  // NaN counts as below
        value = fallback;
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
    const QString emptyText = encodeText(QString());
    appendLine(out, emptyText);  // two reserved lines
    appendLine(out, emptyText);
    for (const QString& name : s.recentFiles)
        appendLine(out, encodeText(name));
    for (int i = 0; i < kUrlCount; ++i)
        appendLine(out, i < s.urlHistory.size() ? encodeText(s.urlHistory.at(i)) : emptyText);
    for (const CustomTag& tag : s.customTags) {
        appendLine(out, encodeOptional(tag.caption));
        appendLine(out, encodeOptional(tag.leftTag));
        appendLine(out, encodeOptional(tag.rightTag));
    }
    appendLine(out, encodeOptional(s.windowHeight));
    appendLine(out, encodeOptional(s.windowWidth));
    appendLine(out, encodeOptional(s.editorFontName));
    appendLine(out, encodeOptional(s.editorFontSize));
    appendLine(out, encodeOptional(s.editorFontBold));
    appendLine(out, encodeNumber(s.tagCase));
    appendLine(out, encodeNumber(s.cursorPlacement));
    appendLine(out, encodeNumber(s.centreStyle));
    appendLine(out, encodeBoolean(s.toolbarOn));
    appendLine(out, encodeBoolean(s.netscapeTagsOn));
    appendLine(out, encodeBoolean(s.autoHelpOn));
    appendLine(out, encodeOptional(s.windowTop));
    appendLine(out, encodeOptional(s.windowLeft));
    appendLine(out, encodeBoolean(s.colourTagsOn));
    return out;
}

void readSettings(const QByteArray& bytes, Settings& s)
{
    const QString text = decodeFile(withoutLongLines(bytes));
    const std::vector<QStringView> lines = splitLines(text, kSettingsLineCount);
    const auto line = [&lines](int number) -> Line {
        if (number > int(lines.size()))
            return std::nullopt;
        return lines[number - 1];
    };

    for (int i = 0; i < kRecentCount; ++i)
        readRecentFile(line(kRecentLine + i), s.recentFiles[i]);

    s.urlHistory.clear();
    for (int i = 0; i < kUrlCount; ++i) {
        const Line l = line(kUrlLine + i);
        if (!l)
            break;
        const std::optional<QString> url = decodeText(l->toString());
        if (url && !url->isEmpty())
            s.urlHistory.append(*url);
    }

    for (int i = 0; i < kTagCount; ++i) {
        CustomTag& tag = s.customTags[i];
        readOptionalText(line(kTagLine + 3 * i), tag.caption);
        readOptionalText(line(kTagLine + 3 * i + 1), tag.leftTag);
        readOptionalText(line(kTagLine + 3 * i + 2), tag.rightTag);
    }

    readOptionalNumber(line(kHeightLine), s.windowHeight);
    readOptionalNumber(line(kWidthLine), s.windowWidth);
    readOptionalText(line(kFontNameLine), s.editorFontName);
    readOptionalNumber(line(kFontSizeLine), s.editorFontSize);
    readOptionalNumber(line(kFontBoldLine), s.editorFontBold);
    readInt(line(kTagCaseLine), s.tagCase);
    readInt(line(kPlacementLine), s.cursorPlacement);
    readInt(line(kCentreLine), s.centreStyle);
    s.toolbarOn = readSwitch(line(kToolbarLine));
    s.netscapeTagsOn = readSwitch(line(kNetscapeLine));
    s.autoHelpOn = readSwitch(line(kAutoHelpLine));
    readOptionalNumber(line(kTopLine), s.windowTop);
    readOptionalNumber(line(kLeftLine), s.windowLeft);
    // Files from before the switch end at line 82: it is on, as when it is new.
    s.colourTagsOn = readSwitch(line(kColourTagsLine), true);
}

void clampGeometry(Settings& s)
{
    clampOne(s.windowTop, 1, 1125);
    clampOne(s.windowLeft, 1, 1335);
    clampOne(s.windowHeight, 3000, 5970);
    clampOne(s.windowWidth, 3000, 8625);
}

bool looksLikeSettings(const QByteArray& bytes)
{
    const QString text = decodeFile(withoutLongLines(bytes));
    const std::vector<QStringView> lines = splitLines(text, kSettingsLineCount);
    qsizetype inForm = 0;
    for (const QStringView line : lines)
        inForm += inLineForm(line) ? 1 : 0;
    return 3 * inForm >= qsizetype(lines.size());
}

QStringList mergeNewest(const QStringList& mine, const QStringList& base,
                        const QStringList& theirs, int capacity)
{
    // Mine gained the fewest entries at its front that leave the rest as
    // base was, less those entries: an entry opened again moves to the front.
    qsizetype gained = 0;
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
    for (const QStringList& part : {mine.first(gained), theirs}) {
        for (const QString& entry : part) {
            if (merged.size() < capacity && !entry.isEmpty() && !merged.contains(entry))
                merged.append(entry);
        }
    }
    return merged;
}

bool loadSettingsFile(const QString& path, Settings& s)
{
    const GuardedRead read = readOwnBytes(path, kSettingsFileLimit);
    if (read.ok())
        readSettings(read.bytes, s);
    clampGeometry(s);
    return read.ok();
}

bool saveSettingsFile(const QString& path, const Settings& s)
{
    const QByteArray bytes = writeSettings(s);
    const auto write = [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); };
    return replaceOwnFile(path, write, true, true) == GuardedWrite::Written;
}
