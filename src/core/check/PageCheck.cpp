#include "core/check/PageCheck.h"

#include "core/check/TidySetup.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What tidy reports, kept raw while it runs: one buffer that grows now and
// then, so that the findings do not scatter small blocks through the heap
// tidy is working in. They become Findings once tidy is done.
struct Report {
    std::string bytes;  // per finding: line, column, kind, then the message and a NUL
};

void put(std::string& bytes, int value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

int take(const char*& at)
{
    int value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

// Tidy's message callback gets no user pointer of its own; the document's
// application data carries where the findings go.
Bool TIDY_CALL collect(TidyMessage message)
{
    FindingKind kind;
    switch (tidyGetMessageLevel(message)) {
    case TidyWarning:
        kind = FindingKind::Warning;
        break;
    case TidyAccess:
        kind = FindingKind::Access;
        break;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        kind = FindingKind::Error;
        break;
    default:  // notes on usage, the summary and tidy's own dialogue
        return no;
    }
    std::string& bytes = static_cast<Report*>(tidyGetAppData(tidyGetMessageDoc(message)))->bytes;
    put(bytes, tidyGetMessageLine(message));
    put(bytes, tidyGetMessageColumn(message));
    put(bytes, int(kind));
    bytes.append(tidyGetMessage(message));
    bytes.push_back('\0');
    return no;  // nothing goes to tidy's own error output
}

QList<Finding> findingsOf(const std::string& bytes)
{
    QList<Finding> findings;
    // The same few messages come again and again: one string each.
    QHash<QByteArrayView, QString> messages;
    for (const char* at = bytes.data(); at < bytes.data() + bytes.size();) {
        Finding f;
        f.line = take(at);
        f.column = take(at);
        f.kind = FindingKind(take(at));
        const QByteArrayView text(at, qsizetype(std::strlen(at)));
        at += text.size() + 1;
        auto known = messages.constFind(text);
        if (known == messages.constEnd())
            known = messages.insert(text, QString::fromUtf8(text).trimmed());
        f.message = *known;
        findings.append(std::move(f));
    }
    return findings;
}

}  // namespace

void setUpTidy(TidyDoc doc, QStringView text, const CheckOptions& options)
{
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
    tidyOptSetBool(doc, TidyWarnPropAttrs, yes);
    // UTF-8 in, and a tab one column wide, so that tidy's columns count the
    // page's characters.
    tidyOptSetValue(doc, TidyInCharEncoding, "utf8");
    tidyOptSetInt(doc, TidyTabSize, 1);
    if (!hasOwnDoctype(text))
        tidyOptSetValue(doc, TidyDoctype,
                        options.doctype == AssumedDoctype::Html5 ? "html5" : "loose");
    tidyOptSetInt(doc, TidyAccessibilityCheckLevel, options.accessibility ? 1 : 0);
}

void runTidy(TidyDoc doc, const char* utf8)
{
    // The cleaned tree is dropped with the document: the page is only read.
    if (tidyParseString(doc, utf8) >= 0 && tidyCleanAndRepair(doc) >= 0)
        tidyRunDiagnostics(doc);
}

QList<Finding> checkPage(QStringView text, const CheckOptions& options)
{
    Report report;
    TidyDoc doc = tidyCreate();
    tidySetAppData(doc, &report);
    tidySetMessageCallback(doc, collect);
    setUpTidy(doc, text, options);

    // A paragraph separator is a line break in the page, as it is to the readout.
    QString copy = text.toString();
    copy.replace(QChar(0x2029), QLatin1Char('\n'));
    const QByteArray bytes = copy.toUtf8();
    runTidy(doc, bytes.constData());
    tidyRelease(doc);
    QList<Finding> findings = findingsOf(report.bytes);
    markFindings(copy, findings);
    return findings;
}

namespace {

// How far the thing at `at` reaches on its line: a tag to its '>', an entity
// through its name and ';', anything else to the next blank.
qsizetype reach(QStringView text, qsizetype at, qsizetype lineEnd)
{
    if (at >= lineEnd)
        return 0;
    qsizetype end = at + 1;
    if (text[at] == u'<') {
        while (end < lineEnd && text[end] != u'>')
            ++end;
        return std::min(end + 1, lineEnd) - at;
    }
    if (text[at] == u'&') {
        while (end < lineEnd && (text[end].isLetterOrNumber() || text[end] == u'#'))
            ++end;
        if (end < lineEnd && text[end] == u';')
            ++end;
        return end - at;
    }
    while (end < lineEnd && !text[end].isSpace() && text[end] != u'<')
        ++end;
    return end - at;
}

}  // namespace

void markFindings(QStringView text, QList<Finding>& findings)
{
    std::vector<qsizetype> starts{0};  // where each line starts
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' || text[i] == QChar(0x2029))
            starts.push_back(i + 1);
    }
    for (Finding& f : findings) {
        if (f.line < 1 || f.line > qsizetype(starts.size()))
            continue;
        const qsizetype lineStart = starts[std::size_t(f.line - 1)];
        const qsizetype lineEnd =
            std::size_t(f.line) < starts.size() ? starts[std::size_t(f.line)] - 1 : text.size();
        qsizetype at = lineStart;
        for (int c = 1; c < f.column && at < lineEnd; ++c)
            at += (text[at].isHighSurrogate() && at + 1 < lineEnd && text[at + 1].isLowSurrogate()) ? 2 : 1;
        f.start = int(at);
        f.length = int(reach(text, at, lineEnd));
    }
}

QString kindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Error:
        return QStringLiteral("error");
    case FindingKind::Access:
        return QStringLiteral("access");
    case FindingKind::Warning:
        break;
    }
    return QStringLiteral("warning");
}

bool hasOwnDoctype(QStringView text)
{
    qsizetype at = 0;
    const qsizetype n = text.size();
    while (at < n) {
        if (text[at].isSpace() || text[at] == QChar(0xFEFF)) {
            ++at;
        } else if (text.mid(at).startsWith(u"<!--")) {
            const qsizetype end = text.indexOf(u"-->", at + 4);
            if (end < 0)
                return false;
            at = end + 3;
        } else {
            return text.mid(at).startsWith(u"<!doctype", Qt::CaseInsensitive);
        }
    }
    return false;
}
