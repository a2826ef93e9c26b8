/*
 * Searches backward through a page for the innermost open element. Each read() lexes one line,
 * collects marks from its Tag spans left to right, then hands them to take() from right to left
 * until the search is over. take() keeps a stack of end tags still waiting for their start tags; a
 * start tag that finds it empty is the answer. Lines must come nearest first, since the stack, the
 * candidate and a pending "/>" carry over between calls.
 */
#include "core/text/OpenElement.h"

#include "core/text/HtmlNames.h"
#include "core/text/VoidElements.h"

#include <algorithm>

bool OpenElement::read(QStringView line, QStringView ahead, bool joined, HtmlState start)
{
    if (over_)
        return true;
    read_ += line.size() + 1;
    // A line without "<" or ">" has no tag's start or end to take.
    const bool marked = std::any_of(line.begin(), line.end(), [](QChar c) { return c == u'<' || c == u'>'; });
    if (!marked)
        return over_ = read_ > kReadLimit;
    spans_.clear();
    colourHtml(line, ahead, joined, start, &spans_);
    const auto at = [&](qsizetype i) {
        if (i < line.size())
            return line[i];
        i -= line.size();
        return joined && i < ahead.size() ? ahead[i] : QChar();
    };
    marks_.clear();
    for (const HtmlSpan& span : spans_) {
        if (span.token != HtmlToken::Tag)
            continue;
        for (qsizetype i = span.start; i < span.start + span.length; ++i) {
            if (line[i] == u'>') {
                marks_.push_back({false, false, i > span.start && line[i - 1] == u'/', {}});
            } else if (line[i] == u'<') {
                Mark m;
                qsizetype k = i + 1;
                m.end = at(k) == u'/';
                m.start = !m.end;
                if (m.end)
                    ++k;
                const qsizetype from = k;
                while (isNameChar(at(k)))
                    ++k;
                // A name that runs past the line's end is gathered in cut_, since a view must lie
                // in one string: "<di" with "v>" ahead stops k at 4, beyond the size 3, and gives
                // "div".
                if (k <= line.size()) {
                    m.name = line.mid(from, k - from);
                } else {
                    cut_.clear();
                    for (qsizetype c = from; c < k; ++c)
                        cut_ += at(c);
                    m.name = cut_;
                }
                if (!m.name.isEmpty())
                    marks_.push_back(m);
            }
        }
    }
    // Going backward, a tag's ">" comes before its "<", so selfClosed_ is set by the time the name
    // is taken, even when the two stand on different lines.
    for (auto m = marks_.rbegin(); m != marks_.rend() && !over_; ++m)
        take(*m);
    if (!over_ && read_ > kReadLimit)
        over_ = true;
    return over_;
}

void OpenElement::take(const Mark& mark)
{
    if (!mark.start && !mark.end) {
        selfClosed_ = mark.selfClosed;
        return;
    }
    const bool selfClosed = selfClosed_;
    selfClosed_ = false;
    if (mark.end) {
        // The name is copied because the mark's view need not outlive this read(). With "b" and
        // then "div" met, the entries are (0, 1) and (1, 3) over "bdiv".
        closed_.emplace_back(closedNames_.size(), mark.name.size());
        closedNames_ += mark.name;
        return;
    }
    if (selfClosed || isVoidElement(mark.name))
        return;
    if (closed_.empty()) {
        name_ = mark.name.toString();
        over_ = true;
        return;
    }
    // Its end tag met: it and the end tags met inside it are done with.
    for (size_t i = closed_.size(); i-- > 0;) {
        const QStringView name = QStringView(closedNames_).mid(closed_[i].first, closed_[i].second);
        if (mark.name.compare(name, Qt::CaseInsensitive) == 0) {
            // For "<div><p></div>", p became the candidate at depth 1; the div start tag now
            // empties the stack, and 0 < 1 drops p.
            closedNames_.truncate(closed_[i].first);
            closed_.resize(i);
            // The element around the candidate is closed, and it with it.
            if (!candidate_.isEmpty() && closed_.size() < candidateDepth_)
                candidate_.clear();
            return;
        }
    }
    // Inside an element closed later, or before an end tag that closes nothing.
    if (candidate_.isEmpty()) {
        candidate_ = mark.name.toString();
        candidateDepth_ = closed_.size();
    }
}
