#include "gui/editor/PageColours.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

#include <climits>

namespace {

// The state bits of a block: its end state and whether it is known.
constexpr int kStateMask = (1 << kHtmlStateBits) - 1;
constexpr int kEndKnown = 1 << kHtmlStateBits;
constexpr int kAllMarks = (1 << PageColours::kStateBits) - 1;

// Idle work starts after a pause and runs in short slices.
constexpr int kIdleDelayMs = 100;
constexpr qint64 kIdleSliceMs = 4;
// How far past the known states a painted block may lie for them to be
// found before it is painted (a few milliseconds of work).
constexpr int kFindAtOnce = 256 * 1024;
// The characters of the next piece a piece is coloured with ("</script" and one more).
constexpr int kAhead = 16;

// Two sets, each readable (a contrast of 4.5 : 1 at least) on the bases its
// kind of palette gives a page: dark colours on a light base, light ones on
// a dark base.
QColor colourOf(HtmlToken token, bool darkBase)
{
    switch (token) {
    case HtmlToken::Text:
        break;
    case HtmlToken::Tag:
        return darkBase ? QColor(0x8c, 0xb4, 0xff) : QColor(0x00, 0x00, 0x80);
    case HtmlToken::Attribute:
        return darkBase ? QColor(0x5f, 0xd7, 0xd7) : QColor(0x00, 0x70, 0x70);
    case HtmlToken::Value:
        return darkBase ? QColor(0xff, 0x9c, 0x9c) : QColor(0x80, 0x00, 0x00);
    case HtmlToken::Comment:
        return darkBase ? QColor(0xa8, 0xa8, 0xa8) : QColor(0x66, 0x66, 0x66);
    case HtmlToken::Declaration:
        return darkBase ? QColor(0xe2, 0x9c, 0xff) : QColor(0x80, 0x00, 0x80);
    case HtmlToken::Entity:
        return darkBase ? QColor(0xe0, 0xb0, 0x50) : QColor(0x80, 0x60, 0x00);
    case HtmlToken::Script:
        return darkBase ? QColor(0x8f, 0xdc, 0x8f) : QColor(0x00, 0x60, 0x00);
    }
    return QColor();
}

}  // namespace

PageColours::PageColours(QPlainTextEdit& edit, std::function<bool(const QTextBlock&)> joinedAfter)
    : edit_(edit), joinedAfter_(std::move(joinedAfter))
{
    paletteChanged();
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, [this] { idleStep(); });
}

bool PageColours::darkBase(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightnessF() < 0.5;
}

void PageColours::paletteChanged()
{
    const bool dark = darkBase(edit_.palette());
    if (!formats_.empty() && dark == dark_)
        return;
    dark_ = dark;
    formats_.clear();
    for (int t = 0; t <= int(HtmlToken::Script); ++t)
        formats_.push_back(formatFor(HtmlToken(t), dark));
    edit_.viewport()->update();
}

QTextCharFormat PageColours::formatFor(HtmlToken token, bool darkBase)
{
    // Colour only: the font, and so every position on screen, stays as it is.
    QTextCharFormat format;
    const QColor colour = colourOf(token, darkBase);
    if (colour.isValid())
        format.setForeground(colour);
    return format;
}

PageColours::Marks PageColours::marksOf(const QTextBlock& block)
{
    const int s = block.userState() == -1 ? 0 : block.userState();
    Marks m;
    m.end = HtmlState(s & kStateMask);
    m.endKnown = s & kEndKnown;
    return m;
}

void PageColours::setMarks(QTextBlock block, const Marks& m)
{
    const int old = block.userState() == -1 ? 0 : block.userState();
    int s = old & ~kAllMarks;
    s |= m.end & kStateMask;
    if (m.endKnown)
        s |= kEndKnown;
    block.setUserState(s == 0 ? -1 : s);
}

bool PageColours::statesKnown() const
{
    return knownEnd_ >= edit_.document()->characterCount();
}

void PageColours::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (on)
        idle_.start(kIdleDelayMs);
    else
        idle_.stop();
    edit_.viewport()->update();
}

void PageColours::changed(int from, int removed, int added)
{
    if (from < knownEnd_) {
        knownEnd_ = from;
        sameStart_ = false;
    }
    const int end = from + added;
    if (dirtyFrom_ < 0) {
        dirtyFrom_ = from;
        dirtyTo_ = end;
    } else {
        int to = dirtyTo_;
        if (to >= from + removed)
            to += added - removed;
        else if (to > from)
            to = end;
        dirtyTo_ = std::max(to, end);
        dirtyFrom_ = std::min(dirtyFrom_, from);
    }
    if (on_ && !idle_.isActive())
        idle_.start(kIdleDelayMs);
}

bool PageColours::dirty(int position, int length) const
{
    return dirtyFrom_ >= 0 && position <= dirtyTo_ && position + length > dirtyFrom_;
}

HtmlState PageColours::startOf(const QTextBlock& block)
{
    const QTextBlock before = block.previous();
    return before.isValid() ? marksOf(before).end : kHtmlStart;
}

HtmlState PageColours::lex(const QTextBlock& block, HtmlState start,
                           std::vector<HtmlSpan>* spans) const
{
    const bool joined = joinedAfter_(block);
    const QString ahead = joined ? block.next().text().left(kAhead) : QString();
    return colourHtml(block.text(), ahead, joined, start, spans);
}

HtmlState PageColours::settle(const QTextBlock& block, int position, int length, HtmlState start)
{
    Marks m = marksOf(block);
    const bool changed = dirty(position, length);
    if (changed || !sameStart_ || !m.endKnown) {
        const HtmlState end = lex(block, start, nullptr);
        // The next block's stored state was found from this one's old end.
        sameStart_ = m.endKnown && end == m.end;
        m.end = end;
        m.endKnown = true;
        setMarks(block, m);
    }
    knownEnd_ = position + length;
    if (dirtyFrom_ >= 0 && knownEnd_ > dirtyTo_)
        dirtyFrom_ = dirtyTo_ = -1;
    return m.end;
}

bool PageColours::findStatesUpTo(int position, const QElapsedTimer* clock)
{
    QTextBlock b = edit_.document()->findBlock(knownEnd_);
    if (!b.isValid())
        return true;
    // Positions are counted along: looking each up walks the block tree.
    int at = b.position();
    HtmlState state = startOf(b);
    for (int n = 1; b.isValid() && at <= position; ++n) {
        const int length = b.length();
        state = settle(b, at, length, state);
        at += length;
        b = b.next();
        if (clock && n % 32 == 0 && clock->elapsed() >= kIdleSliceMs)
            return !b.isValid() || at > position;
    }
    return true;
}

HtmlState PageColours::stateBefore(const QTextBlock& block)
{
    if (block.position() > knownEnd_)
        findStatesUpTo(block.position() - 1);
    return startOf(block);
}

QList<QTextLayout::FormatRange> PageColours::coloursOf(const QTextBlock& block)
{
    QList<QTextLayout::FormatRange> ranges;
    if (!on_)
        return ranges;
    const int position = block.position();
    // Far past the known states (a jump down a page just changed above), the
    // state the block had before stands in until the idle work knows it.
    const bool guess = position - knownEnd_ > kFindAtOnce;
    if (!guess)
        findStatesUpTo(position);
    spans_.clear();
    const HtmlState end = lex(block, startOf(block), &spans_);
    ranges.reserve(qsizetype(spans_.size()));
    for (const HtmlSpan& span : spans_)
        ranges.push_back({span.start, span.length, formats_[size_t(span.token)]});
    if (guess) {
        // The next block is painted from this guess; the idle work finds it again.
        setMarks(block, {end, true});
        guessed_ = true;
        if (!idle_.isActive())
            idle_.start(kIdleDelayMs);
    }
    return ranges;
}

HtmlState PageColours::startShown(const QTextBlock& block)
{
    if (block.position() - knownEnd_ <= kFindAtOnce)
        findStatesUpTo(block.position());
    return startOf(block);
}

void PageColours::idleStep()
{
    if (!on_ || !edit_.isVisible())
        return;
    QElapsedTimer clock;
    clock.start();
    if (!findStatesUpTo(INT_MAX, &clock)) {
        idle_.start(0);
    } else if (guessed_) {
        // Painted again with the states now known.
        guessed_ = false;
        edit_.viewport()->update();
    }
}
