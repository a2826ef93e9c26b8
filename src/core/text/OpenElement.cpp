#include "core/text/OpenElement.h"

#include "core/text/HtmlNames.h"

#include <algorithm>

bool OpenElement::read(QStringView line, QStringView ahead, bool joined, HtmlState start)
{
    if (over_)
        return true;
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
                for (qsizetype c = from; c < k; ++c)
                    m.name += at(c);
                if (!m.name.isEmpty())
                    marks_.push_back(std::move(m));
            }
        }
    }
    for (auto m = marks_.rbegin(); m != marks_.rend() && !over_; ++m)
        take(*m);
    read_ += line.size() + 1;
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
    const QString lower = mark.name.toLower();
    if (mark.end) {
        closed_.push_back(lower);
        return;
    }
    if (selfClosed || isVoidElement(lower))
        return;
    if (closed_.empty()) {
        name_ = mark.name;
        over_ = true;
        return;
    }
    // Its end tag met, or an element around it closed that closed it too.
    const auto it = std::find(closed_.rbegin(), closed_.rend(), lower);
    if (it != closed_.rend())
        closed_.erase(std::next(it).base(), closed_.end());
}
