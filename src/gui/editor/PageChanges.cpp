#include "gui/editor/PageChanges.h"

#include "core/history/TextDiff.h"
#include "core/screen/EditSurface.h"
#include "gui/editor/PageJoins.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

PageChanges::PageChanges(QPlainTextEdit& edit, EditSurface& page, const PageJoins& joins,
                         std::function<void(const PageChange&)> report)
    : edit_(edit), page_(page), joins_(joins), report_(std::move(report))
{
}

QString PageChanges::textBetween(int from, int to) const
{
    if (from >= to)
        return QString();
    const int docFrom = joins_.toDoc(from);
    QTextCursor c(edit_.document());
    c.setPosition(docFrom);
    c.setPosition(joins_.toDoc(to, false), QTextCursor::KeepAnchor);
    QString text = c.selectedText();
    if (!joins_.empty())
        return joins_.withoutJoins(text, docFrom);
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void PageChanges::aroundSelection(ChangeKind kind, const std::function<void()>& edit)
{
    if (watching_) {
        edit();
        return;
    }
    const QTextCursor c = edit_.textCursor();
    QTextDocument* doc = edit_.document();
    QTextBlock first = doc->findBlock(c.selectionStart());
    if (first.previous().isValid())
        first = first.previous();
    QTextBlock last = doc->findBlock(c.selectionEnd());
    if (last.next().isValid())
        last = last.next();
    const int docEnd = last.position() + last.length() - 1;
    within(kind, joins_.toText(first.position()), joins_.toText(docEnd), edit);
}

void PageChanges::within(ChangeKind kind, int from, int to, const std::function<void()>& edit)
{
    if (watching_ || !page_.recordsChanges()) {
        edit();
        return;
    }
    const QScopedValueRollback watching(watching_, true);
    from = std::clamp(from, 0, page_.length());
    to = std::clamp(to, from, page_.length());
    const int lengthBefore = page_.length();
    const QString before = textBetween(from, to);
    const Selection was = page_.selection();
    docFrom_ = joins_.toDoc(from);
    docTo_ = joins_.toDoc(to, false);
    docSize_ = edit_.document()->characterCount();
    outside_ = false;

    edit();

    PageChange change;
    if (outside_) {
        change.kind = ChangeKind::Lost;
    } else {
        const Selection is = page_.selection();
        change = changeBetween(before, textBetween(from, to + page_.length() - lengthBefore), from,
                               std::min(was.start, is.start));
        if (change.removed.isEmpty() && change.added.isEmpty())
            return;
        change.kind = kind;
        change.before = was;
        change.after = is;
    }
    report_(change);
}

void PageChanges::typedAtCaret(const QString& text, const std::function<void()>& edit)
{
    if (watching_ || !page_.recordsChanges()) {
        edit();
        return;
    }
    const QScopedValueRollback watching(watching_, true);
    const Selection was = page_.selection();
    const int lengthBefore = page_.length();
    docFrom_ = docTo_ = edit_.textCursor().position();
    docSize_ = edit_.document()->characterCount();
    outside_ = false;

    edit();

    const Selection is = page_.selection();
    const int grown = page_.length() - lengthBefore;
    if (grown == 0 && is == was && !outside_)
        return;  // the key typed nothing
    PageChange change;
    if (outside_ || grown != text.size() || is != Selection{was.start + grown, 0}) {
        // Not the plain insertion it looked like (and nothing was read before
        // it to tell what it replaced).
        change.kind = ChangeKind::Lost;
    } else {
        change = {was.start, QString(), text, was, is, ChangeKind::Typing};
    }
    report_(change);
}

void PageChanges::documentChanged(int from, int removed, int added)
{
    if (watching_) {
        // The watched text's end, as the document stood before this change.
        const int size = edit_.document()->characterCount();
        int end = docTo_ + size - (added - removed) - docSize_;
        // The document's last break, which it reports with a change at its end.
        if (end == size - (added - removed) - 1)
            ++end;
        if (from < docFrom_ || from + removed > end)
            outside_ = true;
        return;
    }
    // A change of the formats alone keeps the text.
    if (removed == added || !page_.recordsChanges())
        return;
    PageChange lost;
    lost.kind = ChangeKind::Lost;
    report_(lost);
}
