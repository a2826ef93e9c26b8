#pragma once

#include "core/text/HtmlColours.h"

#include <QString>
#include <QStringView>

#include <vector>

// A start or end tag of the page, from its "<" to its ">".
struct TagMark {
    int start = 0;          // the "<" (a text position)
    int end = 0;            // after the ">"; where reading stopped while open
    QString name;           // in lower case
    bool closing = false;   // "</name"
    bool selfClosed = false;  // ends in "/>"
    bool complete = false;  // its ">" was read
    bool operator==(const TagMark&) const = default;
};

// Reads the tags of a run of the page from the colouring's spans, a line or
// a piece at a time in order: what the colouring calls a tag is one, so a
// "<" in a comment, a value or a script is none.
class TagReader {
public:
    // The first piece read starts inside a tag (`inTag`): that tag's "<" lies
    // before the run, and its rest is not read as a tag.
    explicit TagReader(bool inTag = false) : within_(inTag ? Within::Lost : Within::Out) {}

    // One piece of the page, `text` at text position `position`, and its spans.
    void read(QStringView text, int position, const std::vector<HtmlSpan>& spans);

    // The tags read, in order; the last one may still be open.
    std::vector<TagMark>& tags() { return tags_; }
    // Whether the last tag read has not reached its ">" yet.
    bool open() const { return within_ != Within::Out; }

private:
    enum class Within { Out, Name, In, Lost };
    void tagCharacter(QChar c, int at);

    std::vector<TagMark> tags_;
    Within within_;
    int last_ = -2;  // where the last tag character stood
    bool slashLast_ = false;  // the open tag's last character was "/"
};
