#include "core/search/Search.h"

#include "core/app/EditorCore.h"
#include "core/screen/PageView.h"
#include "core/text/TextSearch.h"
#include "core/screen/EditSurface.h"

SearchOptions findOptions(bool ignoreCase, bool wholeWords)
{
    SearchOptions options;
    options.setFlag(SearchOption::WholeWord, wholeWords);
    options.setFlag(SearchOption::MatchCase, !ignoreCase);
    return options;
}

Search::Search(EditorCore& core, PageView& view) : core_(core), view_(view) {}

EditSurface& Search::editor() const
{
    return *core_.activeEditor();
}

void Search::report(int found, const QString& text)
{
    view_.setStatus(found < 0 ? QStringLiteral("No more matches found for '") + text +
                                    QStringLiteral("'.")
                              : QStringLiteral("Match found!"));
}

void Search::runFind(const FindFields& f)
{
    const int start = f.findFirst ? 0 : editor().selStart() + 1;
    report(editor().find(f.text, start, -1, findOptions(f.ignoreCase, f.wholeWords)), f.text);
}

bool Search::findNext(const FindFields& f)
{
    if (f.text.isEmpty())
        return false;
    report(editor().find(f.text, editor().selStart() + 1, -1,
                         findOptions(f.ignoreCase, f.wholeWords)),
           f.text);
    return true;
}

bool Search::findPrevious(const FindFields& f)
{
    if (f.text.isEmpty())
        return false;
    // The last match that starts before the selection does: each search goes
    // on one past the match before, through one copy of the page.
    EditSurface& e = editor();
    const int before = e.selStart();
    const SearchOptions options = findOptions(f.ignoreCase, f.wholeWords);
    const QString text = e.text();
    const int end = before - 1 + int(f.text.size());
    int found = -1;
    for (int at = before > 0 ? findText(text, f.text, 0, end, options) : -1; at >= 0;
         at = findText(text, f.text, at + 1, end, options))
        found = at;
    if (found >= 0)
        e.select(found, int(f.text.size()));
    report(found, f.text);
    return true;
}

void Search::replace(const ReplaceFields& f, const std::function<ReplaceAnswer()>& ask)
{
    if (f.text.isEmpty())
        return;
    EditSurface& e = editor();
    // The whole run is one step of the page's history, asked or not.
    core_.beginEditGroup();
    // Without questions the whole run is one batch of edits.
    const bool batch = !f.confirm;
    if (batch)
        e.beginBatch();
    int start;
    if (f.fromStart) {
        e.setSelStart(0);
        start = 0;
    } else {
        start = e.selStart() + 1;
    }

    // The page is read once, and the matches looked for in that copy: each is
    // then where the replacements before it have moved it. What follows a
    // match is as it was read; only the character before one that starts
    // right after a replacement is the page's, not the copy's.
    const QString text = e.text();
    const int size = int(f.text.size());
    qsizetype moved = 0;       // the page's position less the copy's
    qsizetype lastEnd = -1;    // where the last replaced match ended, in the copy
    QChar beforeLastEnd;       // the page's character before it (none at the start)
    const auto charBefore = [&](qsizetype at) {
        return at == lastEnd ? beforeLastEnd : at > 0 ? text.at(at - 1) : QChar();
    };
    const auto bounded = [&](qsizetype at) {
        const qsizetype after = at + size;
        return !charBefore(at).isLetterOrNumber() &&
               (after >= text.size() || !text.at(after).isLetterOrNumber());
    };
    const SearchOptions caseOnly = findOptions(f.ignoreCase, false);
    const auto nextMatch = [&](qsizetype from) {
        for (;;) {
            const int at = findText(text, f.text, int(from), -1, caseOnly);
            if (at < 0 || !f.wholeWords || bounded(at))
                return at;
            from = at + 1;
        }
    };

    bool cancelled = false;
    for (int at = nextMatch(start); at >= 0;) {
        e.select(int(at + moved), size);
        if (f.confirm) {
            const ReplaceAnswer answer = ask();
            if (answer == ReplaceAnswer::Cancel) {
                cancelled = true;
                break;
            }
            if (answer == ReplaceAnswer::No) {
                at = nextMatch(at + 1);
                continue;
            }
        }
        const QChar before = charBefore(at);
        e.setSelText(f.replacement);
        // The search goes on after the inserted text, never inside it.
        moved = e.selStart() - (at + size);
        lastEnd = at + size;
        beforeLastEnd = f.replacement.isEmpty() ? before : f.replacement.back();
        at = nextMatch(lastEnd);
    }
    if (batch)
        e.endBatch();
    core_.endEditGroup();
    // The page's change notification clears the panel, so the message comes last.
    if (!cancelled)
        report(-1, f.text);
}

void Search::stripTags()
{
    EditSurface& e = editor();
    core_.setStripInProgress(true);
    core_.beginEditGroup();
    e.beginBatch();
    // The selection is read once. Each tag runs from a '<' to the first '>'
    // after it; once it is gone the text after it moves up to where it began,
    // which is where the next one is looked for. The page is edited a line at
    // a time: each line that holds tags is replaced whole by what is left of
    // it, which costs the document far less than one edit per tag.
    const int from = e.selStart();
    const QString selected = e.selText();
    const QStringView all(selected);
    const qsizetype size = selected.size();

    qsizetype spanStart = -1;  // the line being gathered, when there is one
    qsizetype keptFrom = 0;    // the first character after the last tag in it
    QString kept;
    int removedBefore = 0;     // by the lines already replaced
    const auto replaceLine = [&] {
        const qsizetype next = selected.indexOf(QLatin1Char('\n'), keptFrom);
        const qsizetype spanEnd = next < 0 ? size : next;
        kept += all.sliced(keptFrom, spanEnd - keptFrom);
        e.select(from + int(spanStart) - removedBefore, int(spanEnd - spanStart));
        e.setSelText(kept);
        removedBefore += int(spanEnd - spanStart - kept.size());
        kept.clear();
        spanStart = -1;
    };

    qsizetype removed = 0;  // by every tag so far
    qsizetype lastTag = -1;
    qsizetype lastLength = 0;
    qsizetype unended = -1;
    for (qsizetype at = 0; at < size;) {
        const qsizetype lt = selected.indexOf(QLatin1Char('<'), at);
        if (lt < 0)
            break;
        const qsizetype gt = selected.indexOf(QLatin1Char('>'), lt);
        if (gt < 0) {
            unended = lt;
            break;
        }
        if (spanStart >= 0 && all.sliced(keptFrom, lt - keptFrom).contains(QLatin1Char('\n')))
            replaceLine();
        if (spanStart < 0) {
            spanStart = lt > 0 ? selected.lastIndexOf(QLatin1Char('\n'), lt - 1) + 1 : 0;
            keptFrom = spanStart;
        }
        kept += all.sliced(keptFrom, lt - keptFrom);
        keptFrom = gt + 1;
        lastTag = lt;
        lastLength = gt - lt + 1;
        removed += lastLength;
        at = gt + 1;
    }
    if (spanStart >= 0)
        replaceLine();

    // The caret ends where the last tag was; a tag without its end is left
    // selected.
    if (unended >= 0)
        e.select(from + int(unended - removed), 1);
    else if (lastTag >= 0)
        e.select(from + int(lastTag - (removed - lastLength)), 0);
    e.endBatch();
    core_.endEditGroup();
    core_.setStripInProgress(false);
    // The commands follow the selection the run left.
    core_.updateCommandState();
}
