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
// (a "<p>" before "</div>") was closed with it; void elements and "<x/>"
// never count. Reading stops after kReadLimit characters with nothing found.
class OpenElement {
public:
    static constexpr qint64 kReadLimit = 4 * 1024 * 1024;

    // The next line going back, lexed from `start`; `ahead` is the text after
    // it when `joined` (the line goes on there, or it was cut at the place).
    // Returns whether the search is over.
    bool read(QStringView line, QStringView ahead, bool joined, HtmlState start);

    bool over() const { return over_; }
    // The open element's name as its start tag writes it; empty for none.
    const QString& name() const { return name_; }

private:
    struct Mark {
        bool start = false;  // "<x" (else "</x" or a tag's ">")
        bool end = false;    // "</x"
        bool selfClosed = false;  // a ">" after "/"
        QString name;
    };
    void take(const Mark& mark);

    std::vector<QString> closed_;  // end tags met, lower case, the nearest last
    bool selfClosed_ = false;      // the tag's ">" met last was "/>"
    QString name_;
    bool over_ = false;
    qint64 read_ = 0;
    std::vector<HtmlSpan> spans_;
    std::vector<Mark> marks_;
};
