#include "core/pages/Utf8Declaration.h"

#include "core/io/CharsetPrescan.h"
#include "core/io/TextEncoding.h"

#include <algorithm>

namespace {

// Where the text just after the page's <head ...> tag starts, or -1.
qsizetype afterHeadTag(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (QStringView(text).sliced(i).startsWith(u"<!--")) {
            const qsizetype close = text.indexOf(QLatin1String("-->"), i + 2);
            if (close < 0)
                return -1;
            i = close + 3;
            continue;
        }
        if (text.mid(i, 5).compare(QLatin1String("<head"), Qt::CaseInsensitive) == 0 &&
            (i + 5 >= text.size() || text[i + 5] == u'>' || text[i + 5] == u'/' ||
             text[i + 5].isSpace())) {
            const qsizetype close = text.indexOf(u'>', i + 5);
            return close < 0 ? -1 : close + 1;
        }
        // Up to the next tag or comment.
        const qsizetype next = text.indexOf(u'<', i + 1);
        if (next < 0)
            return -1;
        i = next;
    }
    return -1;
}

}  // namespace

std::vector<TextEdit> utf8DeclarationEdits(const QString& text)
{
    return declarationEdits(text, TextEncoding::Utf8);
}

std::vector<TextEdit> declarationEdits(const QString& text, TextEncoding encoding)
{
    const QString label = declarationLabel(encoding);
    // A label that already means the encoding ("latin1" for windows-1252)
    // stays as it is.
    const auto says = [encoding](const QByteArray& declared) {
        const std::optional<TextEncoding> means = encodingForLabel(declared);
        return means && declarationLabel(*means) == declarationLabel(encoding);
    };
    std::vector<TextEdit> edits;
    // The whole text: a declaration a browser would not see still says the
    // wrong thing to the next reader.
    const DeclaredCharset declared = declaredCharset(QStringView(text), text.size());
    if (declared.found() && !says(declared.label))
        edits.push_back({declared.from, declared.to - declared.from, label});
    if (!declared.xml && text.startsWith(QLatin1String("<?xml"))) {
        const qsizetype end = text.indexOf(QLatin1String("?>"));
        const DeclaredCharset xml = declaredCharset(QStringView(text).left(end + 2), end + 2);
        if (end > 0 && xml.found() && !says(xml.label))
            edits.push_back({xml.from, xml.to - xml.from, label});
    }
    // Browsers read no XML declaration in an HTML page: a meta is added to it.
    if (!declared.found() || declared.xml) {
        if (const qsizetype head = afterHeadTag(text); head >= 0)
            edits.push_back({head, 0, QStringLiteral("<meta charset=\"%1\">").arg(label)});
    }
    std::sort(edits.begin(), edits.end(),
              [](const TextEdit& a, const TextEdit& b) { return a.at > b.at; });
    return edits;
}

QString withEdits(QString text, const std::vector<TextEdit>& edits)
{
    for (const TextEdit& e : edits)
        text.replace(e.at, e.removed, e.inserted);
    return text;
}
