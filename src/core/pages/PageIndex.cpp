/*
 * Turns a PageIndex into a JSON file and back, so that the unsaved pages can be found again with
 * their names, carets and formats. Writing builds one object per record and hands the bytes to
 * writeOwnBytes. Reading runs the other way but is stricter about structure than about detail: a
 * bad page number rejects the whole file, while an unknown format value falls back to a default.
 * The page texts are not in this file, only what describes them.
 */
#include "core/pages/PageIndex.h"

#include "core/io/GuardedFiles.h"
#include "core/io/OwnFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace {
const QString kKind = QStringLiteral("Tagloom pages");
constexpr int kVersion = 1;

// The names are stored in the file, so changing one makes older indexes fall back to the first
// entry. That entry is the default in both directions.
constexpr std::array<std::pair<LineEnding, const char*>, 3> kEndings{{
    {LineEnding::LF, "lf"},
    {LineEnding::CRLF, "crlf"},
    {LineEnding::CR, "cr"},
}};

template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char*>, N>& names, Enum value)
{
    for (const auto& [v, name] : names) {
        if (v == value)
            return QString::fromLatin1(name);
    }
    return QString::fromLatin1(names[0].second);
}

template <typename Enum, std::size_t N>
Enum valueOf(const std::array<std::pair<Enum, const char*>, N>& names, const QString& name)
{
    for (const auto& [v, n] : names) {
        if (name == QLatin1String(n))
            return v;
    }
    // A missing or unknown name ends here, so for kEndings it reads as LF instead of failing the
    // record.
    return names[0].first;
}

// 64-bit numbers go as text: a JSON number holds only 53 bits exactly.
QString number(qint64 n) { return QString::number(n); }
// Text that is no number gives 0, and so does a value stored as a JSON number, because toString is
// then empty.
qint64 numberOf(const QJsonValue& v) { return v.toString().toLongLong(); }

QJsonObject toJson(const PageRecord& r)
{
    QJsonObject o;
    o[QLatin1String("page")] = r.page;
    o[QLatin1String("caret")] = r.caret;
    o[QLatin1String("file")] = r.fileName;
    o[QLatin1String("encoding")] = encodingKey(r.format.encoding);
    o[QLatin1String("lineEnding")] = nameOf(kEndings, r.format.lineEnding);
    o[QLatin1String("oddByte")] = r.format.oddByte;
    if (r.format.rawBytes)
        o[QLatin1String("rawBytes")] = true;
    // An empty name means there is no file stamp to keep; the reader then leaves seen at its
    // defaults.
    if (!r.seen.name.isEmpty()) {
        QJsonObject seen;
        seen[QLatin1String("file")] = r.seen.name;
        seen[QLatin1String("size")] = number(r.seen.stamp.size);
        seen[QLatin1String("modifiedNs")] = number(r.seen.stamp.modifiedNs);
        // The unsigned value goes through qint64 and is cast back on reading, so one above the
        // signed range survives: 2^64 - 1 is written as "-1" and returns as 2^64 - 1.
        seen[QLatin1String("device")] = number(qint64(r.seen.stamp.device));
        seen[QLatin1String("inode")] = number(qint64(r.seen.stamp.inode));
        o[QLatin1String("seen")] = seen;
    }
    return o;
}

// Does not reject anything itself. A missing page becomes 0, which readPageIndex refuses by its
// range check.
PageRecord fromJson(const QJsonObject& o)
{
    PageRecord r;
    r.page = o.value(QLatin1String("page")).toInt();
    // Only the lower bound is enforced here, as the length of the page's text is not known.
    r.caret = std::max(0, o.value(QLatin1String("caret")).toInt());
    r.fileName = o.value(QLatin1String("file")).toString();
    r.format.encoding = encodingForKey(o.value(QLatin1String("encoding")).toString())
                            .value_or(TextEncoding::Utf8);
    r.format.lineEnding = valueOf(kEndings, o.value(QLatin1String("lineEnding")).toString());
    r.format.oddByte = o.value(QLatin1String("oddByte")).toBool();
    r.format.rawBytes = o.value(QLatin1String("rawBytes")).toBool();
    const QJsonObject seen = o.value(QLatin1String("seen")).toObject();
    if (!seen.isEmpty()) {
        r.seen.name = seen.value(QLatin1String("file")).toString();
        r.seen.stamp.size = numberOf(seen.value(QLatin1String("size")));
        r.seen.stamp.modifiedNs = numberOf(seen.value(QLatin1String("modifiedNs")));
        r.seen.stamp.device = quint64(numberOf(seen.value(QLatin1String("device"))));
        r.seen.stamp.inode = quint64(numberOf(seen.value(QLatin1String("inode"))));
    }
    return r;
}
}  // namespace

// The name is appended directly, so workDirectory must end in a separator.
QString pageIndexPath(const QString& workDirectory)
{
    return workDirectory + QStringLiteral("tmpindex.tlp");
}

// Page numbers must be in range and unique, which is not checked here: a single duplicate would
// make readPageIndex call the whole file Damaged.
FileResult writePageIndex(const QString& path, const PageIndex& index)
{
    QJsonArray pages;
    for (const PageRecord& r : index.unsaved)
        pages.append(toJson(r));
    QJsonObject o;
    o[QLatin1String("kind")] = kKind;
    o[QLatin1String("version")] = kVersion;
    o[QLatin1String("current")] = index.current;
    o[QLatin1String("unsaved")] = pages;
    const QByteArray bytes = QJsonDocument(o).toJson();
    return writeOwnBytes(path, bytes);
}

// The caller's index is assigned only on Read. why, which may be null, is filled only when the
// reading itself fails, not when the content is rejected.
IndexRead readPageIndex(const QString& path, PageIndex& index, FileResult* why)
{
    // A few lines a page; anything much larger is not an index of ours.
    const GuardedRead read = readOwnBytes(path, 4 * 1024 * 1024);
    if (read.kind() == FileResult::Kind::Missing || read.kind() == FileResult::Kind::Foreign)
        return IndexRead::Missing;
    if (!read.ok()) {
        if (why)
            *why = read.result;
        return IndexRead::Damaged;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(read.bytes, &error);
    const QJsonObject o = document.object();
    const QJsonValue pages = o.value(QLatin1String("unsaved"));
    // If the top level is not an object, o is empty and the kind comparison fails.
    if (error.error != QJsonParseError::NoError || o.value(QLatin1String("kind")).toString() != kKind ||
        !pages.isArray())
        return IndexRead::Damaged;
    PageIndex found;
    // An absent current gives page 1, and one out of range moves to the nearest valid page, since
    // a wrong page on screen loses no record.
    found.current = std::clamp(o.value(QLatin1String("current")).toInt(1), 1, PageSet::kPageCount);
    QList<int> seen;
    for (const QJsonValue& v : pages.toArray()) {
        const QJsonValue number = v.toObject().value(QLatin1String("page"));
        // A page list that names no page, or one twice, says nothing reliable.
        if (!v.isObject() || !number.isDouble())
            return IndexRead::Damaged;
        const PageRecord r = fromJson(v.toObject());
        // Comparing with the double refuses fractions: 2.5 can never equal an int page.
        if (r.page < 1 || r.page > PageSet::kPageCount || number.toDouble() != r.page ||
            seen.contains(r.page))
            return IndexRead::Damaged;
        seen.append(r.page);
        found.unsaved.append(r);
    }
    index = found;
    return IndexRead::Read;
}
