#pragma once

#include "core/text/HtmlColours.h"

#include <QString>
#include <QStringView>

#include <vector>

// Finds the innermost element still open at a place of a page, for closing
// it at "</": the page is read backward from there, a line (or a piece of a
// long line) at a time, each lexed from the state it starts in, so that tags
// in comments, scripts and styles never count. An end tag closes the start
// tag it meets going back; a start tag met inside an element closed later
// (a "<p>" before "</div>") was closed with it, unless that end tag turns out
// to close nothing (a stray "</span>"); void elements and "<x/>" never count. Reading stops after kReadLimit characters with nothing found:
// about half a frame (16 ms) on a page of closed elements, so that "</"
// never holds typing up for a frame.
class OpenElement {
public:
    static constexpr qint64 kReadLimit = 512 * 1024;

    // The next line going back, lexed from `start`; `ahead` is the text after
    // it when `joined` (the line goes on there, or it was cut at the place).
    // Returns whether the search is over.
    bool read(QStringView line, QStringView ahead, bool joined, HtmlState start);

    bool over() const { return over_; }
    // The open element's name as its start tag writes it; empty for none.
    // Once the page's start or the limit is reached, the element met inside
    // end tags that nothing opened.
    const QString& name() const { return name_.isEmpty() ? candidate_ : name_; }

private:
    struct Mark {
        bool start = false;  // "<x" (else "</x" or a tag's ">")
        bool end = false;    // "</x"
        bool selfClosed = false;  // a ">" after "/"
        QStringView name;    // in the line read, or in cut_
    };
    void take(const Mark& mark);

    // The end tags met, the nearest last: where each name starts in
    // closedNames_ and how long it is (a stack, without a string each).
    std::vector<std::pair<qsizetype, qsizetype>> closed_;
    QString closedNames_;
    bool selfClosed_ = false;      // the tag's ">" met last was "/>"
    QString name_;
    // The first start tag met inside pending end tags, and how many were
    // pending then: it is open unless one of those is matched further back.
    QString candidate_;
    size_t candidateDepth_ = 0;
    bool over_ = false;
    qint64 read_ = 0;
    std::vector<HtmlSpan> spans_;
    std::vector<Mark> marks_;
    QString cut_;  // a name the line's end cuts, with its rest from the text after it
};
