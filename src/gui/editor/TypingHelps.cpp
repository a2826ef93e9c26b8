/*
 * Completes names in tags from a list and finishes an end tag once "</" is typed. keyBegun() and
 * keyDone() bracket each key; in between, caretMoved() and scrolled() do nothing, so the list is
 * judged on the text the key leaves. keyDone() brings a shown list up to date, then tries the end
 * tag, then a new list. offerNames() settles what the list is for in shown_ and shownFrom_, and
 * refresh() reads the line again and fills or hides the list against those two. Text goes in
 * through control_.replace alone, in text positions.
 */
#include "gui/editor/TypingHelps.h"

#include "core/text/HtmlNames.h"
#include "core/text/OpenElement.h"
#include "gui/editor/NameList.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// The characters of the next piece a piece is lexed with ("</script" and more).
constexpr int kAhead = 16;
// How many lines back the "<" of a tag written over several lines is looked for.
constexpr int kTagLinesBack = 64;

}  // namespace

TypingHelps::TypingHelps(QPlainTextEdit& edit, Control control)
    : edit_(edit), control_(std::move(control))
{
}

void TypingHelps::setHelps(const WritingHelps& helps)
{
    helps_ = helps;
    if (!helps_.completeNames)
        hideList();
}



bool TypingHelps::listShown() const
{
    return list_ && list_->isVisible();
}

void TypingHelps::hideList()
{
    if (list_)
        list_->hide();
}

TypingHelps::Line TypingHelps::lineAtCaret() const
{
    const QTextCursor c = edit_.textCursor();
    QTextBlock block = c.block();
    Line line;
    line.text = block.text().left(c.position() - block.position());
    line.caret = control_.toText(c.position());
    // A name cut by the join before this piece is read whole.
    const QTextBlock before = block.previous();
    if (before.isValid() && control_.joinedAfter(before)) {
        line.text.prepend(before.text());
        block = before;
    }
    // The state has to belong to the block that line.text begins in, so it is taken after the step
    // back over a join.
    line.start = control_.stateBefore(block);
    return line;
}

bool TypingHelps::listTakes(const QKeyEvent* event) const
{
    // Keypad keys carry a modifier of their own and still count; with Shift, Ctrl or Alt held the
    // key is left to the page.
    if (!listShown() || (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool TypingHelps::listKey(QKeyEvent* event)
{
    if (!listTakes(event))
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        hideList();
        break;
    case Qt::Key_Up:
        list_->moveChoice(-1);
        break;
    case Qt::Key_Down:
        list_->moveChoice(1);
        break;
    case Qt::Key_PageUp:
        list_->moveChoice(-list_->rowsShown());
        break;
    case Qt::Key_PageDown:
        list_->moveChoice(list_->rowsShown());
        break;
    // listTakes() let the key through, so only Return, Enter and Tab are left here.
    default:
        accept();
        break;
    }
    event->accept();
    return true;
}

// The text from the name's start to the caret gives way to the choice: with shownFrom_ 10, the
// caret at 13 and "tab" typed, [10, 13) becomes "table". The comparison with the typed name minds
// case, so a choice that differs only in case still goes in.
void TypingHelps::accept()
{
    const QString name = list_->chosen();
    const int caret = control_.toText(edit_.textCursor().position());
    hideList();
    // A name typed whole as it goes in changes nothing: no step for it.
    if (!name.isEmpty() && caret >= shownFrom_ && name != shown_.typed)
        control_.replace(shownFrom_, caret, name);
}

void TypingHelps::keyDone(const QString& typed)
{
    // Cleared before the early return, or a key pressed with both switches off would leave
    // caretMoved() and scrolled() deaf.
    inKey_ = false;
    if (!on())
        return;
    // This may hide the list, and then the same key can open another below: a blank that ends an
    // element's name can bring up attributes.
    if (listShown())
        refresh();
    if (typed == QLatin1String("/") && helps_.closeTags && closeEndTag())
        return;
    if (!listShown() && helps_.completeNames && !typed.isEmpty()) {
        const QChar last = typed.back();
        if (last == u'<' || last == u'/' || last.unicode() <= ' ')
            offerNames();
    }
}

void TypingHelps::caretMoved()
{
    if (!inKey_ && listShown())
        refresh();
}

void TypingHelps::scrolled()
{
    // A key scrolls the caret into view: the list follows it once the key is done.
    if (!inKey_)
        hideList();
}

void TypingHelps::refresh()
{
    const Line line = lineAtCaret();
    const NamePlace place = namePlaceAt(line.text, line.start);
    // place.from counts within line.text, so the distance back from the caret is what carries
    // over: caret 50, 12 characters read and a name from 9 give 50 - 3 = 47.
    const int from = line.caret - int(line.text.size() - place.from);
    if (place.kind != shown_.kind || from != shownFrom_) {
        hideList();
        return;
    }
    // Only the typed part is taken over. The element stays as offerNames() found it, since a tag
    // begun lines above leaves place.element empty here.
    shown_.typed = place.typed;
    QStringList names = namesContinuing(namesFor(shown_), place.typed);
    if (names.isEmpty()) {
        hideList();
        return;
    }
    for (QString& name : names)
        name = nameInCase(name, place.typed, options_.tagCase);
    // Under the name's first letter.
    const QRect caret = edit_.cursorRect().translated(edit_.viewport()->pos());
    list_->showNames(names, caret.translated(-edit_.fontMetrics().horizontalAdvance(place.typed), 0));
}

void TypingHelps::offerNames()
{
    const Line line = lineAtCaret();
    NamePlace place = namePlaceAt(line.text, line.start);
    // A list opens only where no letter of the name stands before the caret; later letters narrow
    // it through refresh().
    if (place.kind == NameKind::None || !place.typed.isEmpty())
        return;
    if (place.kind == NameKind::Attribute && place.element.isEmpty()) {
        // The tag's "<" stands on a line before.
        QTextBlock b = edit_.textCursor().block();
        // lineAtCaret() has already read the piece before a join, so the search starts beyond it.
        if (b.previous().isValid() && control_.joinedAfter(b.previous()))
            b = b.previous();
        b = b.previous();
        // Blocks are counted, so each piece of a long line uses up one of the steps.
        for (int n = 0; b.isValid() && n < kTagLinesBack && place.element.isEmpty(); ++n, b = b.previous()) {
            bool endTag = false;
            place.element = tagOpenAtEnd(b.text(), control_.knownStateBefore(b), &endTag);
            if (endTag)
                return;
        }
    }
    options_ = control_.nameOptions ? control_.nameOptions() : NameOptions();
    // The sorted list is kept between offers and built again only when the custom names differ.
    if (elements_.isEmpty() || options_.customNames != customNames_) {
        customNames_ = options_.customNames;
        elements_ = htmlElementNames() + customNames_;
        elements_.sort();
        elements_.removeDuplicates();
    }
    // Both must be set before refresh(), which hides the list when they don't match the caret's
    // place.
    shown_ = place;
    shownFrom_ = line.caret - int(line.text.size() - place.from);
    if (!list_) {
        list_ = new NameList(&edit_);
        QObject::connect(list_, &QListWidget::itemClicked, list_, [this](QListWidgetItem* item) {
            list_->setCurrentItem(item);
            accept();
        });
    }
    refresh();
}

QStringList TypingHelps::namesFor(const NamePlace& place) const
{
    switch (place.kind) {
    case NameKind::Element:
        return elements_;
    case NameKind::EndElement:
        return place.element.isEmpty() ? elements_ : QStringList{place.element};
    case NameKind::Attribute:
        return htmlAttributeNames(place.element);
    case NameKind::None:
        break;
    }
    return {};
}

bool TypingHelps::closeEndTag()
{
    const Line line = lineAtCaret();
    if (!line.text.endsWith(QLatin1String("</")))
        return false;
    // An end tag being mended, not written.
    const QTextCursor c = edit_.textCursor();
    const QChar next = edit_.document()->characterAt(c.position());
    if (isNameChar(next) || next == u'>')
        return false;
    // The "</" is cut off and handed over as the text ahead, so the place found is the one it was
    // typed in.
    const QStringView before = QStringView(line.text).left(line.text.size() - 2);
    const HtmlPlace place = htmlPlace(colourHtml(before, u"</", true, line.start, nullptr));
    if (place != HtmlPlace::Text && place != HtmlPlace::Script && place != HtmlPlace::Style)
        return false;
    OpenElement open;
    open.read(before, u"</", true, line.start);
    QTextBlock first = c.block();
    // The piece before a join is already part of line.text; reading it again would count its tags
    // twice.
    if (first.previous().isValid() && control_.joinedAfter(first.previous()))
        first = first.previous();
    QString after = first.text().left(kAhead);
    for (QTextBlock b = first.previous(); b.isValid() && !open.over(); b = b.previous()) {
        const QString text = b.text();
        const bool joined = control_.joinedAfter(b);
        // A joined block is read with the start of the next piece, so that "</scr" at its end and
        // "ipt>" after it are seen together.
        open.read(text, joined ? QStringView(after) : QStringView(), joined, control_.knownStateBefore(b));
        after = text.left(kAhead);
    }
    const QString name = open.name();
    if (name.isEmpty())
        return false;
    // In a script or a style only its own end tag closes.
    const QLatin1StringView raw(place == HtmlPlace::Style ? "style" : "script");
    if (place != HtmlPlace::Text && name.compare(raw, Qt::CaseInsensitive) != 0)
        return false;
    // An empty range makes this an insertion: "<b>x</" gets "b>" and becomes "<b>x</b>".
    control_.replace(line.caret, line.caret, name + u'>');
    return true;
}
