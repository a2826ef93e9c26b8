/*
 * Random editing steps are applied to a page view and mirrored on a plain buffer, which serves as
 * the model of what the view must hold. Each side has its own core, search and recorded messages,
 * all made anew by begin(), which must run before the first step(). A step draws its choices from
 * a seed or from input bytes, edits both sides and returns a description; mismatch() then names
 * the first difference, if any. Because the buffer knows a selection but not its direction, the
 * anchor and caret are tracked beside it. Sizes and places are drawn mostly near the lengths where
 * the view splits a long line into pieces.
 */
#include "support/PageViewSteps.h"

#include "core/commands/CommandTable.h"
#include "gui/editor/PageEditor.h"
#include "support/FindCases.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

const QChar kNbsp(0x00A0);
constexpr int kRecentSteps = 8;
// Beyond this the page is left to shrink: pastes become short.
constexpr int kLargePage = 40000;

// What can be typed: ASCII goes through the test keyboard, the rest comes as an
// input method would send it, a key press that carries only text.
const QString& typedCharacters()
{
    // A character is picked evenly from this string, so the five blanks make a blank five times as
    // likely as a letter.
    static const QString chars = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDXYZ0123456789"
                                                "     <>/=\"&;#+\t") +
                                 QString(kNbsp) + QString::fromUtf8("\xc3\xa9\xe2\x82\xac");
    return chars;
}

void typeCharacter(QWidget* widget, QChar c)
{
    if (c.unicode() < 0x80) {
        QTest::keyClick(widget, char(c.unicode()));
        return;
    }
    // Key code 0 leaves the widget nothing but the event's text to go by.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &release);
}

// A line of exactly `length` characters in one of three styles.
QString makeLine(StepChoices& choices, int length)
{
    static const QString base64 =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    static const QStringList words = {
        QStringLiteral("the"), QStringLiteral("<b>page</b>"), QStringLiteral("&amp;"),
        QStringLiteral("tagloom"), QStringLiteral("<a href=\"x.html\">"), QStringLiteral("in"),
        QStringLiteral("long"), QStringLiteral("caf\u00e9"), QStringLiteral("\u20ac5"),
        QStringLiteral("x")};
    // Style 0 is one unbroken run, style 1 is words with plain blanks, and style 2 now and then
    // puts a non-breaking space or a tab between words.
    const int style = choices.pick(3);
    QString line;
    line.reserve(length + 16);
    while (line.size() < length) {
        if (style == 0) {
            // One run with no blank, where a wrap has no place to break.
            line += base64.at(choices.pick(int(base64.size())));
            continue;
        }
        line += words.at(choices.pick(int(words.size())));
        const int gap = choices.pick(20);
        if (style == 2 && gap == 0)
            line += kNbsp;
        else if (style == 2 && gap == 1)
            line += QLatin1Char('\t');
        else
            line += QLatin1Char(' ');
    }
    // The last word may overshoot the length, so the cut can leave half a tag or half a reference
    // at the end of the line, which is as good as any other text here.
    line.truncate(length);
    return line;
}

// Half of the six cases sit a few characters around a multiple of the piece length or around the
// long line limit, where an error of one in splitting or joining pieces would show.
int lineLength(StepChoices& choices)
{
    switch (choices.pick(6)) {
    case 0:
        return choices.between(0, 40);
    case 1:
        return choices.between(1900, 2300);
    case 2:
        return PageEditor::kLongLine + choices.between(-4, 4);
    case 3:
        return PageEditor::kPieceLength * choices.between(1, 14) + choices.between(-2, 2);
    case 4:
        return PageEditor::kPieceLength * 13 + choices.between(-4, 4);  // just under the long line
    default:
        return choices.between(40, 1000);
    }
}

// The page view's text with the characters of the page and nothing else.
QString viewPieces(const PageEditor& view)
{
    QString all;
    view.forEachPiece([&all](QStringView piece) { all += piece; });
    // One character replaces one character, so offsets in the joined pieces can be compared
    // directly with offsets in the buffer.
    all.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return all;
}

// Walks the common start of both texts. If one text is the beginning of the other, the difference
// is reported at the shorter one's end. The excerpts start up to 20 characters earlier, for
// context.
QString firstDifference(const QString& view, const QString& reference)
{
    const qsizetype common = std::min(view.size(), reference.size());
    qsizetype at = 0;
    while (at < common && view.at(at) == reference.at(at))
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 20);
    // Both excerpts go in through a single call to arg(), so that a percent sign in one of them
    // cannot be taken for the marker of the other.
    return QStringLiteral("first difference at %1 (view %2 characters, buffer %3)\n"
                          "  view:   ...%4\n  buffer: ...%5")
        .arg(at)
        .arg(view.size())
        .arg(reference.size())
        .arg(PageViewRun::shown(view.mid(from, 50), 200),
             PageViewRun::shown(reference.mid(from, 50), 200));
}

// The commands that put tags in the page without a dialog.
const QList<CommandRow>& tagCommands()
{
    // Built once and kept for the whole run, because insertTags() holds pointers to these rows
    // while it chooses.
    static const QList<CommandRow> commands = [] {
        QList<CommandRow> list;
        for (const CommandRow& c : commandTable()) {
            switch (c.action) {
            case CommandAction::Pair:
            case CommandAction::Centre:
            case CommandAction::ListItem:
            case CommandAction::BulletShape:
            case CommandAction::Date:
            case CommandAction::Time:
            case CommandAction::Repeat:
                list.append(c);
                break;
            default:
                break;
            }
        }
        return list;
    }();
    return commands;
}

}  // namespace

// Returns 0 to n - 1. The same seed gives the same sequence as long as the calls ask for the same
// ranges in the same order; a range of one or less does not advance the state.
int SeededChoices::pick(int n)
{
    if (n <= 1)
        return 0;
    // splitmix64
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The remainder is taken unsigned, before the narrowing, so the result cannot be negative.
    return int(z % uint64_t(n));
}

// Turns input bytes into choices, taking no more bytes than the range needs: with n = 6 the byte
// 11 gives 11 % 6 = 5, and with n = 300 the bytes 1 and 144 give 400 % 300 = 100. Once the input
// is used up it returns 0, so a run goes on predictably instead of failing.
int ByteChoices::pick(int n)
{
    if (n <= 1)
        return 0;
    // Unsigned, as four bytes can fill all 32 bits and a signed remainder could then be negative.
    uint32_t value = 0;
    for (int bytes = n <= 256 ? 1 : (n <= 65536 ? 2 : 4); bytes > 0 && at_ < size_; --bytes)
        value = value << 8 | data_[at_++];
    return int(value % uint32_t(n));
}

// Sets up the window and the view only. The cores and searches do not exist until begin() is
// called.
PageViewRun::PageViewRun(bool wrap, int width)
    : wrap_(wrap), width_(width), window_(std::make_unique<QWidget>())
{
    window_->resize(width, 400);
    // The window is the parent and deletes the view, so view_ stays a plain pointer.
    view_ = new PageEditor(wrap ? QStringLiteral("textnoscroll") : QStringLiteral("textscroll"),
                           wrap, window_.get());
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    view_->setFont(font);
    view_->setGeometry(0, 0, width, 400);
    // The window is put on screen before the view asks for the focus, as the steps send it real
    // key events.
    window_->show();
    (void)QTest::qWaitForWindowExposed(window_.get());
    view_->setFocus();
}

PageViewRun::~PageViewRun() = default;

void PageViewRun::newCores()
{
    // The searches were built on the old cores, so they go before those cores are replaced.
    viewSearch_.reset();
    referenceSearch_.reset();
    // The view keeps its undo snapshot in files, written from its pieces and read
    // back through setText; the buffer keeps its own in memory.
    viewCore_ = std::make_unique<EditorCore>(
        undoDirectory_.isValid() ? undoDirectory_.path() + QLatin1Char('/') : QString());
    // The directory outlives the cores, so a new view core must not start with the undo state of
    // the run before.
    viewCore_->undoFiles().forget();
    referenceCore_ = std::make_unique<EditorCore>(QString());
    // Both cores get the same frozen time. With the real clock, a date or time command could
    // insert different text on the two sides when a second passes between them.
    const auto clock = [] { return QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)); };
    for (EditorCore* core : {viewCore_.get(), referenceCore_.get()})
        core->setClock(clock);
    viewCore_->setActiveEditor(view_);
    referenceCore_->setActiveEditor(&reference_);
    viewSearch_ = std::make_unique<Search>(*viewCore_, viewPanels_);
    referenceSearch_ = std::make_unique<Search>(*referenceCore_, referencePanels_);
}

// Starts a run: new cores, the same text on both sides, and all bookkeeping reset. Call it again
// to reuse the window for another run.
void PageViewRun::begin(const QString& text)
{
    newCores();
    // A resize step of the run before may have left another width.
    window_->resize(width_, 400);
    view_->resize(width_, 400);
    view_->setText(text);
    reference_.setText(text);
    anchor_ = caret_ = 0;
    viewPanels_ = RecordingPageView();
    referencePanels_ = RecordingPageView();
    midStep_.clear();
    recent_.clear();
    crossings_ = 0;
    // Counted after the text is set, as step() finds crossings by comparing with this number.
    longLines_ = countLongLines();
}

// Does one random edit on both sides and returns its description. It does not compare the results;
// the caller does that with mismatch(), before the next step clears what was noted on the way.
QString PageViewRun::step(StepChoices& choices)
{
    midStep_.clear();
    // Taken before the edit, since the log should tell what the edit started from.
    const QString before = QStringLiteral("[%1,+%2) of %3")
                               .arg(reference_.selStart())
                               .arg(reference_.selLength())
                               .arg(reference_.length());
    // Each kind of edit with its weight.
    using Edit = QString (*)(PageViewRun&, StepChoices&);
    static const std::pair<int, Edit> kEdits[] = {
        {20, [](PageViewRun& r, StepChoices& c) { return r.typeKeys(c); }},
        {8, [](PageViewRun& r, StepChoices& c) { return r.eraseKey(c, true); }},
        {7, [](PageViewRun& r, StepChoices& c) { return r.eraseKey(c, false); }},
        {4, [](PageViewRun& r, StepChoices&) { return r.enterKey(); }},
        {8, [](PageViewRun& r, StepChoices& c) { return r.paste(c); }},
        {11, [](PageViewRun& r, StepChoices& c) { return r.selectRange(c); }},
        {3, [](PageViewRun& r, StepChoices& c) { return r.cutOrCopy(c); }},
        {6, [](PageViewRun& r, StepChoices& c) { return r.arrowKeys(c, true); }},
        {5, [](PageViewRun& r, StepChoices& c) { return r.arrowKeys(c, false); }},
        {5, [](PageViewRun& r, StepChoices& c) { return r.homeOrEnd(c); }},
        {7, [](PageViewRun& r, StepChoices& c) { return r.insertTags(c); }},
        {4, [](PageViewRun& r, StepChoices& c) { return r.undo(c); }},
        {2, [](PageViewRun& r, StepChoices& c) { return r.switchPage(c); }},
        {3, [](PageViewRun& r, StepChoices& c) { return r.findText(c); }},
        {1, [](PageViewRun& r, StepChoices& c) { return r.replaceText(c); }},
        {1, [](PageViewRun& r, StepChoices& c) { return r.stripTags(c); }},
        {2, [](PageViewRun& r, StepChoices& c) { return r.resizeView(c); }},
        {3, [](PageViewRun&, StepChoices&) {
             // Whatever the view leaves for later runs now.
             QCoreApplication::processEvents();
             return QStringLiteral("let the events run");
         }},
    };
    // Summed from the table, so a weight can be changed or a kind added without touching another
    // number.
    static const int kTotal = [] {
        int total = 0;
        for (const auto& kind : kEdits)
            total += kind.first;
        return total;
    }();
    QString what;
    // Subtracts weights until the roll falls inside one. A roll of 25 passes typing (25 - 20 = 5)
    // and, as 5 is below 8, lands on Backspace.
    for (int roll = choices.pick(kTotal); const auto& [weight, edit] : kEdits) {
        if (roll < weight) {
            what = edit(*this, choices);
            break;
        }
        roll -= weight;
    }
    // A changed count means that some line passed the long line limit, in either direction. The
    // total tells whether a run reached that code at all; a step that lengthens one line and
    // shortens another is not noticed.
    const int longLines = countLongLines();
    if (longLines != longLines_)
        ++crossings_;
    longLines_ = longLines;
    const QString step = what + QStringLiteral(" (selection was ") + before + QLatin1Char(')');
    // Only the latest steps are kept, which bounds the log however long the run is.
    recent_.append(step);
    if (recent_.size() > kRecentSteps)
        recent_.removeFirst();
    return step;
}

QString PageViewRun::recentSteps() const
{
    return QStringLiteral("  ") + recent_.join(QStringLiteral("\n  "));
}

// The view gets single keys while the buffer gets the whole text at once. The results must agree:
// the first key replaces the selection and the others follow it. A tab is expected to land in the
// page as a character and not to move the focus.
QString PageViewRun::typeKeys(StepChoices& choices)
{
    const QString& chars = typedCharacters();
    QString typed;
    for (int n = choices.chance(80) ? choices.between(1, 4) : choices.between(5, 24); n > 0; --n)
        typed += chars.at(choices.pick(int(chars.size())));
    for (QChar c : typed)
        typeCharacter(view_, c);
    reference_.setSelText(typed);
    caretSideFromView();
    return QStringLiteral("type ") + shown(typed);
}

// Mirrored press by press, because the first press may remove a selection while those after it
// remove single characters.
QString PageViewRun::eraseKey(StepChoices& choices, bool backwards)
{
    const int presses = choices.chance(70) ? 1 : choices.between(2, 6);
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(view_, backwards ? Qt::Key_Backspace : Qt::Key_Delete);
        // The selection goes first; else the character on that side, if any.
        const int start = reference_.selStart();
        // With the caret at 5, Backspace is modelled as selecting [4,+1) and replacing it by
        // nothing. Backspace at the start of the page and Delete at its end select nothing and so
        // change nothing.
        if (reference_.selLength() == 0) {
            if (backwards && start > 0)
                reference_.select(start - 1, 1);
            else if (!backwards && start < reference_.length())
                reference_.select(start, 1);
        }
        if (reference_.selLength() > 0)
            reference_.setSelText(QString());
        caretSideFromView();
    }
    return QStringLiteral("%1 x%2").arg(backwards ? "Backspace" : "Delete").arg(presses);
}

QString PageViewRun::enterKey()
{
    // The view must insert a bare line break: any added indent would show up as a difference.
    QTest::keyClick(view_, Qt::Key_Return);
    reference_.setSelText(QStringLiteral("\n"));
    caretSideFromView();
    return QStringLiteral("Enter");
}

QString PageViewRun::paste(StepChoices& choices)
{
    // On a large page the chunk is one short line, so that the page does not keep growing over a
    // long run.
    const QString chunk = makeChunk(choices, reference_.length() > kLargePage);
    // The clipboard route and the direct call must have the same effect on the page, so either may
    // be taken for the same chunk.
    const bool throughClipboard = choices.chance(50);
    if (throughClipboard) {
        QGuiApplication::clipboard()->setText(chunk);
        view_->paste();
    } else {
        view_->setSelText(chunk);
    }
    reference_.setSelText(chunk);
    caretSideFromView();
    return QStringLiteral("%1 %2 characters, %3 line breaks: %4")
        .arg(throughClipboard ? "paste" : "setSelText")
        .arg(chunk.size())
        .arg(chunk.count(QLatin1Char('\n')))
        .arg(shown(chunk));
}

QString PageViewRun::cutOrCopy(StepChoices& choices)
{
    QString how;
    if (reference_.selLength() == 0 || choices.chance(50))
        how = selectRange(choices) + QStringLiteral(", ");
    // The range chosen above may be empty. This second attempt makes most cuts and copies act on
    // some text, while a few still run with nothing selected.
    if (reference_.selLength() == 0 && choices.chance(80)) {
        const int start = placeNear(choices);
        const int length = choices.between(1, 3000);
        view_->select(start, length);
        reference_.select(start, length);
        caretSideFromView();
        how += QStringLiteral("select(%1, %2), ").arg(start).arg(length);
    }
    const bool cut = choices.chance(40);
    // Without a selection the clipboard keeps what it had.
    const QString before = QStringLiteral("on the clipboard before");
    QGuiApplication::clipboard()->setText(before);
    // Read before the cut, which empties the selection.
    const QString expected = reference_.selLength() > 0 ? reference_.selText() : before;
    if (cut) {
        view_->cut();
        if (reference_.selLength() > 0)
            reference_.setSelText(QString());
        caretSideFromView();
    } else {
        view_->copy();
    }
    // The toolkit copies a non-breaking space as a blank.
    QString copied = QGuiApplication::clipboard()->text();
    copied.replace(kNbsp, QLatin1Char(' '));
    QString wanted = expected;
    wanted.replace(kNbsp, QLatin1Char(' '));
    // Noted here because mismatch() compares pages, selections and messages but never looks at the
    // clipboard.
    if (copied != wanted)
        midStep_ = QStringLiteral("the clipboard after %1: ").arg(cut ? "cut" : "copy") +
                   firstDifference(copied, wanted);
    return how + (cut ? QStringLiteral("cut") : QStringLiteral("copy"));
}

// Moves the selection on both sides with the same arguments, in and out of range. Many other steps
// call it first to get something to work on.
QString PageViewRun::selectRange(StepChoices& choices)
{
    int start = placeNear(choices);
    int length;
    switch (choices.pick(6)) {
    case 0:
        length = 0;
        break;
    case 1:
        length = choices.between(1, 8);
        break;
    case 2:
        length = choices.between(9, 400);
        break;
    case 3:
        length = choices.between(400, 4000);
        break;
    case 4:
        // Up to another place worth editing at.
        length = placeNear(choices) - start;
        // Turned round so that the start comes first: from 50 to another place at 20 the length is
        // -30, which becomes start 20 and length 30.
        if (length < 0) {
            start += length;
            length = -length;
        }
        break;
    default:
        // Out of range, to be clamped alike.
        start += choices.chance(50) ? -choices.between(1, 5) : choices.between(0, 3);
        length = choices.chance(50) ? -choices.between(1, 5) : reference_.length() + 10;
        break;
    }
    QString how;
    switch (choices.pick(3)) {
    case 0:
        view_->select(start, length);
        reference_.select(start, length);
        how = QStringLiteral("select(%1, %2)").arg(start).arg(length);
        break;
    case 1:
        // The start is set before the length on both sides, as the length is counted from it.
        view_->setSelStart(start);
        view_->setSelLength(length);
        reference_.setSelStart(start);
        reference_.setSelLength(length);
        how = QStringLiteral("setSelStart(%1) setSelLength(%2)").arg(start).arg(length);
        break;
    default:
        // The length drawn above is not used here: what setting the start alone does to an
        // existing selection is left to each side.
        view_->setSelStart(start);
        reference_.setSelStart(start);
        how = QStringLiteral("setSelStart(%1)").arg(start);
        break;
    }
    caretSideFromView();
    return how;
}

// Works out the new selection from the tracked anchor and caret without asking the view, so a
// wrong move in the view is found by mismatch().
QString PageViewRun::arrowKeys(StepChoices& choices, bool extend)
{
    const bool left = choices.chance(50);
    const int presses = choices.chance(60) ? 1 : choices.between(2, 5);
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(view_, left ? Qt::Key_Left : Qt::Key_Right,
                        extend ? Qt::ShiftModifier : Qt::NoModifier);
        // With anchor 3 and caret 8, Left puts the caret at 3 and Right at 8, without a further
        // step.
        if (!extend && anchor_ != caret_) {
            // A selection collapses to the side moved to.
            caret_ = left ? std::min(anchor_, caret_) : std::max(anchor_, caret_);
        } else {
            // At either end of the page the key does nothing.
            caret_ = std::clamp(caret_ + (left ? -1 : 1), 0, reference_.length());
        }
        if (!extend)
            anchor_ = caret_;
        setReferenceSelection(anchor_, caret_);
    }
    return QStringLiteral("%1%2 x%3")
        .arg(extend ? "Shift+" : "", left ? "Left" : "Right")
        .arg(presses);
}

QString PageViewRun::homeOrEnd(StepChoices& choices)
{
    const bool home = choices.chance(50);
    const bool extend = choices.chance(30);
    const QString name =
        QStringLiteral("%1%2").arg(extend ? "Shift+" : "", home ? "Home" : "End");
    QTest::keyClick(view_, home ? Qt::Key_Home : Qt::Key_End,
                    extend ? Qt::ShiftModifier : Qt::NoModifier);
    // Taken from the tracked caret, which still has its place from before the key.
    const int lineStart = lineStartAt(caret_);
    const int lineEnd = lineEndAt(caret_);
    int to = home ? lineStart : lineEnd;
    if (wrap_) {
        // Where the line is wrapped the key goes to the end of the row on
        // screen: somewhere between the caret and that end of its line.
        // The caret is the end of the selection that is not the anchor.
        const int start = view_->selStart();
        // When extending, a selection that starts at the anchor has its caret at the far end;
        // otherwise the caret is at the start. Without Shift the selection is empty and its start
        // is the caret.
        to = start == anchor_ && extend ? start + view_->selLength() : start;
        const int low = home ? lineStart : caret_;
        const int high = home ? caret_ : lineEnd;
        // The rows depend on font and width, which the buffer cannot know, so the view's answer is
        // accepted within limits. In a line from 100 to 180 with the caret at 150, Home must land
        // in 100 to 150 and End in 150 to 180.
        if (to < low || to > high)
            midStep_ = QStringLiteral("%1 took the caret from %2 to %3, outside its line's [%4, %5]")
                           .arg(name)
                           .arg(caret_)
                           .arg(to)
                           .arg(low)
                           .arg(high);
    }
    caret_ = to;
    if (!extend)
        anchor_ = caret_;
    setReferenceSelection(anchor_, caret_);
    return name;
}

// Runs one tag command on both cores, sometimes after changing the tag options or a tick box on
// both. These settings stay in force for the steps that follow.
QString PageViewRun::insertTags(StepChoices& choices)
{
    QString how;
    if (choices.chance(15)) {
        TagOptions options;
        options.tagCase = choices.pick(3);
        options.cursorPlacement = choices.pick(2);
        options.centreStyle = choices.pick(2);
        // Both cores must have equal options, or the same command would insert different tags.
        viewCore_->options() = referenceCore_->options() = options;
        how = QStringLiteral("options case %1 caret %2 centre %3, ")
                  .arg(options.tagCase)
                  .arg(options.cursorPlacement)
                  .arg(options.centreStyle);
    } else if (choices.chance(10)) {
        const bool left = choices.chance(50);
        const bool ticked = choices.chance(50);
        for (EditorCore* core : {viewCore_.get(), referenceCore_.get()}) {
            if (left)
                core->inserter().clickLeft(ticked);
            else
                core->inserter().clickRight(ticked);
        }
        how = QStringLiteral("%1 box %2, ").arg(left ? "left" : "right", ticked ? "on" : "off");
    }
    // Only what the window would offer with this selection.
    const bool selection = reference_.selLength() != 0;
    QList<const CommandRow*> offered;
    for (const CommandRow& c : tagCommands()) {
        if (selection && (c.notes & CommandNote::NoSelection))
            continue;
        // The buffer's core decides for both sides, so they are given the same command even if the
        // view's core has gone wrong.
        if (c.action == CommandAction::Repeat && !referenceCore_->inserter().repeatEnabled())
            continue;
        offered.append(&c);
    }
    // At least one command must remain on offer whatever the selection, as at() does not accept an
    // index into an empty list.
    const CommandRow& command = *offered.at(choices.pick(int(offered.size())));
    viewCore_->runCommand(command);
    referenceCore_->runCommand(command);
    caretSideFromView();
    return how + QStringLiteral("command ") + command.item;
}

QString PageViewRun::undo(StepChoices& choices)
{
    // With nothing to undo the step inserts tags instead, so it is not wasted.
    if (!referenceCore_->undoFiles().enabled())
        return insertTags(choices);
    // Read first, since undoing may change the caption.
    const QString caption = referenceCore_->undoFiles().caption();
    viewCore_->runCommand(QStringLiteral("undo"));
    referenceCore_->runCommand(QStringLiteral("undo"));
    caretSideFromView();
    return caption;
}

QString PageViewRun::switchPage(StepChoices& choices)
{
    // As a page switch does it: emptied, then the other page's text, the caret
    // where that page had it, and no undo across pages.
    const QString other = makePage(choices, choices.between(1, 5));
    // One more than the length, so that the caret can also be after the last character.
    const int otherCaret = choices.pick(int(other.size()) + 1);
    const bool stay = choices.chance(25);
    // Each side keeps and later restores its own text. Restoring the view from the buffer's copy
    // would hide an error in the view's text().
    const QString viewSaved = view_->text();
    const QString referenceSaved = reference_.text();
    const int viewCaret = view_->selStart();
    const int referenceCaret = reference_.selStart();
    const auto load = [this](const QString& viewText, const QString& referenceText,
                             int viewAt, int referenceAt) {
        view_->setText(QString());
        reference_.setText(QString());
        view_->setText(viewText);
        reference_.setText(referenceText);
        view_->setSelStart(viewAt);
        reference_.setSelStart(referenceAt);
        // Disabled after the texts are loaded, so that no undo state left from before or made by
        // the loading remains.
        viewCore_->undoFiles().disable();
        referenceCore_->undoFiles().disable();
    };
    load(other, other, otherCaret, otherCaret);
    caretSideFromView();
    if (stay)
        return QStringLiteral("to another page of %1 characters, caret %2")
            .arg(other.size())
            .arg(otherCaret);
    // Compared while the other page is still loaded, because going back replaces all that could
    // show an error there.
    const QString there = mismatch();
    if (!there.isEmpty())
        midStep_ = QStringLiteral("on the other page: ") + there;
    load(viewSaved, referenceSaved, viewCaret, referenceCaret);
    caretSideFromView();
    return QStringLiteral("away to a page of %1 characters and back").arg(other.size());
}

// Returns text to search for, usually a piece of the page itself so that there is something to
// find. It is never empty.
QString PageViewRun::needle(StepChoices& choices, int at, int length) const
{
    const QString text = reference_.text();
    QString what = text.mid(at, length);
    if (what.isEmpty() || choices.chance(10))
        what = makeLine(choices, choices.between(1, 6));
    // Upper case makes the match case option matter for text taken from the page.
    if (choices.chance(20))
        what = what.toUpper();
    // The view's search, the document's, reads a non-breaking space as a blank
    // and the buffer's does not; that is no matter of the pieces, so while the
    // page holds one the needle is the longest part of it between blanks.
    if (text.contains(kNbsp) && (what.contains(kNbsp) || what.contains(QLatin1Char(' ')))) {
        // For example "in the" with a non-breaking space between gives "the". A needle of blanks
        // alone falls back to "x".
        QString longest;
        for (const QString& part : what.split(QRegularExpression(QStringLiteral("[ \u00a0]"))))
            if (part.size() > longest.size())
                longest = part;
        what = longest.isEmpty() ? QStringLiteral("x") : longest;
    }
    return what;
}

// Runs the same search on both sides and compares the offsets at once, as a wrong result could
// leave no trace in the page.
QString PageViewRun::findText(StepChoices& choices)
{
    const int at = placeNear(choices);
    const QString what =
        needle(choices, at, choices.chance(80) ? choices.between(1, 24) : choices.between(25, 300));
    const SearchOptions options = kEverySearchOptions[choices.pick(4)];
    // Half the searches start a little before the needle's place, so that a match is likely; the
    // rest start anywhere and often miss.
    const int start = choices.chance(50) ? std::max(0, at - choices.pick(3000)) : placeNear(choices);
    // The end may lie beyond the page, which both sides must handle alike.
    const int end = choices.chance(60) ? -1 : start + choices.pick(5000);
    const int inView = view_->find(what, start, end, options);
    const int inReference = reference_.find(what, start, end, options);
    const QString how = QStringLiteral("find(%1, %2, %3, %4)")
                            .arg(shown(what))
                            .arg(start)
                            .arg(end)
                            .arg(options.toInt());
    if (inView != inReference)
        midStep_ = QStringLiteral("%1 found at %2 in the view, %3 in the buffer")
                       .arg(how)
                       .arg(inView)
                       .arg(inReference);
    // A search that finds nothing leaves the selection as it was, either way round.
    if (inReference >= 0)
        caretSideFromView();
    return how;
}

// Runs the same replace on both sides, from fields drawn once.
QString PageViewRun::replaceText(StepChoices& choices)
{
    ReplaceFields fields;
    fields.text = needle(choices, placeNear(choices), choices.between(3, 12));
    // Short, so that a common needle does not swell the page without end.
    if (!choices.chance(20))
        fields.replacement = makeChunk(choices, true);
    if (choices.chance(20))
        fields.replacement.insert(choices.pick(int(fields.replacement.size()) + 1), QLatin1Char('\n'));
    fields.fromStart = choices.chance(50);
    fields.ignoreCase = choices.chance(50);
    fields.wholeWords = choices.chance(30);
    // Without questions the run is one batch of edits; with them, each side is
    // given the same answers in turn.
    fields.confirm = choices.chance(30);
    QList<ReplaceAnswer> answers;
    // Drawn before either side runs, so that both read one list. Rolls 0 to 5 are Yes, 6 to 8 are
    // No and 9 is Cancel.
    for (int i = 0; fields.confirm && i < 64; ++i) {
        const int roll = choices.pick(10);
        answers.append(roll < 6 ? ReplaceAnswer::Yes
                                : roll < 9 ? ReplaceAnswer::No : ReplaceAnswer::Cancel);
    }
    const auto run = [&answers, &fields](Search& search) {
        int asked = 0;
        search.replace(fields, [&] {
            // When the prepared answers run out it cancels, which bounds a replace that keeps
            // finding matches.
            return asked < answers.size() ? answers.at(asked++) : ReplaceAnswer::Cancel;
        });
        return asked;
    };
    const int viewAsked = run(*viewSearch_);
    const int referenceAsked = run(*referenceSearch_);
    const QString how = QStringLiteral("replace %1 by %2%3%4%5%6")
                            .arg(shown(fields.text), shown(fields.replacement),
                                 fields.fromStart ? ", from the start" : "",
                                 fields.ignoreCase ? ", any case" : "",
                                 fields.wholeWords ? ", whole words" : "",
                                 fields.confirm ? ", asking" : "");
    // The number of questions is compared as well, because two sides that stop at different
    // matches can still end with the same text.
    if (viewAsked != referenceAsked)
        midStep_ = QStringLiteral("%1: asked %2 times in the view, %3 in the buffer")
                       .arg(how)
                       .arg(viewAsked)
                       .arg(referenceAsked);
    caretSideFromView();
    return how;
}

QString PageViewRun::stripTags(StepChoices& choices)
{
    // The command is offered only with a selection.
    QString how;
    if (reference_.selLength() == 0 || choices.chance(50))
        how = selectRange(choices) + QStringLiteral(", ");
    // The range chosen above may be empty, and the command is not run without a selection.
    if (reference_.selLength() == 0)
        return how + QStringLiteral("nothing to strip");
    viewSearch_->stripTags();
    referenceSearch_->stripTags();
    caretSideFromView();
    return how + QStringLiteral("strip tags");
}

// The buffer has no width, so nothing is mirrored. Text and selection must come through the new
// layout unchanged.
QString PageViewRun::resizeView(StepChoices& choices)
{
    // Where the view wraps, its width sets the rows and the pieces.
    const int width = choices.between(120, 1100);
    window_->resize(width, 400);
    view_->resize(width, 400);
    return QStringLiteral("resize to %1 pixels").arg(width);
}

// Returns the first difference found, or an empty string when the sides agree. What a step noted
// itself comes first, then length and text, since the later checks say little once the texts
// differ.
QString PageViewRun::mismatch() const
{
    if (!midStep_.isEmpty())
        return midStep_;
    if (view_->length() != reference_.length())
        return QStringLiteral("length() %1, buffer %2").arg(view_->length()).arg(reference_.length());
    const QString viewText = view_->text();
    const QString referenceText = reference_.text();
    if (viewText != referenceText)
        return QStringLiteral("text(): ") + firstDifference(viewText, referenceText);
    if (view_->pageSize() != reference_.pageSize())
        return QStringLiteral("pageSize() %1, buffer %2")
            .arg(view_->pageSize())
            .arg(reference_.pageSize());
    if (view_->selStart() != reference_.selStart() || view_->selLength() != reference_.selLength())
        return QStringLiteral("selection [%1,+%2), buffer [%3,+%4), in a page of %5")
            .arg(view_->selStart())
            .arg(view_->selLength())
            .arg(reference_.selStart())
            .arg(reference_.selLength())
            .arg(reference_.length());
    // Longer selections are checked by their start and length alone.
    if (reference_.selLength() <= 4096 && view_->selText() != reference_.selText())
        return QStringLiteral("selText(): ") + firstDifference(view_->selText(), reference_.selText());
    // The view's pieces are a second way to read the page, so they are checked against the buffer
    // separately from text().
    const QString pieces = viewPieces(*view_);
    if (pieces != referenceText)
        return QStringLiteral("forEachPiece(): ") + firstDifference(pieces, referenceText);
    if (viewPanels_.status() != referencePanels_.status())
        return QStringLiteral("message %1, buffer %2")
            .arg(shown(viewPanels_.status()), shown(referencePanels_.status()));
    // The message shows only the captions, so two equal ones in it mean that the states differ.
    if (viewCore_->undoFiles().state() != referenceCore_->undoFiles().state() ||
        viewCore_->undoFiles().caption() != referenceCore_->undoFiles().caption())
        return QStringLiteral("undo offered as %1, buffer %2")
            .arg(viewCore_->undoFiles().caption(), referenceCore_->undoFiles().caption());
    return QString();
}

// Returns an offset from 0 to the page's length, chosen to fall often at line ends and at the
// likely edges of pieces.
int PageViewRun::placeNear(StepChoices& choices) const
{
    const QString text = reference_.text();
    const int size = int(text.size());
    if (size == 0 || choices.chance(10))
        return choices.pick(size + 1);
    // The lines, with a preference for those long enough to be held in pieces.
    QList<std::pair<int, int>> lines;
    QList<int> longLines;
    // A line break at the end of the page gives a last, empty line: "ab\n" is held as {0, 2} and
    // {3, 0}.
    for (int start = 0;;) {
        const int end = int(text.indexOf(QLatin1Char('\n'), start));
        const int stop = end < 0 ? size : end;
        // Lines up to 200 characters short of the limit count as well, so that edits often push a
        // line across it.
        if (stop - start > PageEditor::kLongLine - 200)
            longLines.append(int(lines.size()));
        lines.append({start, stop - start});
        if (end < 0)
            break;
        start = end + 1;
    }
    const int index = !longLines.isEmpty() && choices.chance(60)
                          ? longLines.at(choices.pick(int(longLines.size())))
                          : choices.pick(int(lines.size()));
    const auto [start, length] = lines.at(index);
    int offset;
    switch (choices.pick(6)) {
    case 0:
        offset = 0;
        break;
    case 1:
        offset = length;
        break;
    case 2:
        offset = PageEditor::kLongLine + choices.between(-3, 3);
        break;
    case 3:
        // Counted back from the line's end: a deletion up to there, or a break inserted there,
        // leaves a rest of about the limit's length.
        offset = length - PageEditor::kLongLine + choices.between(-3, 3);
        break;
    case 4:
        offset = PageEditor::kPieceLength * choices.between(1, length / PageEditor::kPieceLength + 1) +
                 choices.between(-2, 2);
        break;
    default:
        offset = choices.pick(length + 1);
        break;
    }
    // Several of the offsets above can miss a short line. In a line of 10 characters at 100 a too
    // large offset becomes 110, its end, and a negative one becomes 100.
    return start + std::clamp(offset, 0, length);
}

int PageViewRun::lineStartAt(int pos) const
{
    const QString text = reference_.text();
    // Position 0 is handled apart because lastIndexOf() takes -1 as the last character and would
    // search the whole page. In "ab\ncd" position 4 searches back from 3, finds the break at 2 and
    // gives 3.
    return pos == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), pos - 1)) + 1;
}

// A position on a line break is already the end of its line and is returned as it is.
int PageViewRun::lineEndAt(int pos) const
{
    const QString text = reference_.text();
    const int end = int(text.indexOf(QLatin1Char('\n'), pos));
    return end < 0 ? int(text.size()) : end;
}

int PageViewRun::countLongLines() const
{
    const QString text = reference_.text();
    int count = 0;
    // The comparison includes the size, so an empty last line is visited too; the start then
    // passes the size and the loop ends.
    for (int start = 0; start <= text.size();) {
        int end = int(text.indexOf(QLatin1Char('\n'), start));
        if (end < 0)
            end = int(text.size());
        if (end - start > PageEditor::kLongLine)
            ++count;
        start = end + 1;
    }
    return count;
}

// Call this after any step whose caret side is not worked out here, or the next Shift+arrow would
// extend the model's selection from the wrong end.
void PageViewRun::caretSideFromView()
{
    // The selection is the buffer's; which end of it the caret is at, the
    // program's commands decide, and the view tells.
    const int start = reference_.selStart();
    const int length = reference_.selLength();
    // With [4,+3) selected and the view's caret at 4, the anchor becomes 7 and the caret 4. An
    // empty selection has both at the same place.
    const bool caretFirst = length > 0 && view_->caretPosition() == view_->selStart();
    anchor_ = caretFirst ? start + length : start;
    caret_ = caretFirst ? start : start + length;
}

void PageViewRun::setReferenceSelection(int anchor, int caret)
{
    // Anchor 7 and caret 4 become select(4, 3). The direction is lost in the buffer, so the
    // callers keep it in anchor_ and caret_.
    reference_.select(std::min(anchor, caret), std::abs(caret - anchor));
}

QString PageViewRun::makePage(StepChoices& choices, int lines)
{
    // One choice seeds the rest, so that a page costs an input a few bytes.
    SeededChoices local(uint64_t(choices.pick(1 << 30)));
    QStringList page;
    for (int i = 0; i < lines; ++i)
        page.append(makeLine(local, lineLength(local)));
    // Joining an added empty line ends the page with a line break, a case of its own for the view.
    if (local.chance(30))
        page.append(QString());
    return page.join(QLatin1Char('\n'));
}

// Text to insert: one line of up to 30 characters when `few` is set and in half of the other
// cases, else one to three lines, some near the long line limit, with a possible break before and
// after.
QString PageViewRun::makeChunk(StepChoices& choices, bool few)
{
    // Seeded by one choice, as in makePage(), so the chunk's size does not change how many bytes
    // of the input it uses.
    SeededChoices local(uint64_t(choices.pick(1 << 30)));
    if (few || local.chance(50))
        return makeLine(local, local.between(1, 30));
    QString chunk;
    if (local.chance(30))
        chunk += QLatin1Char('\n');
    const int lines = local.between(1, 3);
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            chunk += QLatin1Char('\n');
        chunk += makeLine(local, local.chance(50) ? local.between(100, 400) : lineLength(local));
    }
    if (local.chance(30))
        chunk += QLatin1Char('\n');
    return chunk;
}

QString PageViewRun::shown(const QString& text, int most)
{
    QString out = QStringLiteral("\"");
    const int count = std::min(int(text.size()), most);
    for (int i = 0; i < count; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += QLatin1Char('"');
    // Tells that the text was cut, and its full length.
    if (text.size() > most)
        out += QStringLiteral("... (%1 in all)").arg(text.size());
    return out;
}
