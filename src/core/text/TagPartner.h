#pragma once

#include "core/text/TagMarks.h"

// How far the partner of a tag is looked for: its "<" (after a start tag) or
// its ">" (before an end tag) no further than this many characters from the
// tag. Past it there is no partner: the scan costs the same on any page.
inline constexpr int kPartnerReach = 100000;

// Whether `tag` can have a partner: a whole start or end tag, not of a void
// element, not closed by its own "/>".
bool canHavePartner(const TagMark& tag);

// The search for a tag's partner among the tags that follow it (a start tag)
// or precede it (an end tag), each handed in nearest first: tags of its name
// between them nest.
class PartnerSearch {
public:
    explicit PartnerSearch(const TagMark& tag) : tag_(tag) {}
    // Whether `next` is the partner (searching ends there).
    bool isPartner(const TagMark& next);
    // Whether `next` lies beyond kPartnerReach, where searching stops.
    bool beyondReach(const TagMark& next) const;

private:
    TagMark tag_;
    int depth_ = 1;
};
