#include "core/text/TagPartner.h"

#include "core/text/VoidElements.h"

bool canHavePartner(const TagMark& tag)
{
    return tag.complete && !tag.name.isEmpty() && !tag.selfClosed && !isVoidElement(tag.name);
}

bool PartnerSearch::isPartner(const TagMark& next)
{
    if (next.name != tag_.name || !next.complete || next.selfClosed)
        return false;
    // One of the tag's own kind opens a pair inside; the other kind closes one.
    depth_ += next.closing == tag_.closing ? 1 : -1;
    return depth_ == 0;
}

bool PartnerSearch::beyondReach(const TagMark& next) const
{
    return tag_.closing ? tag_.start - next.end > kPartnerReach
                        : next.start - tag_.end > kPartnerReach;
}
