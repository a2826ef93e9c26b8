/*
 * Builds the captions, the enabled state and the inserted pair of a custom tag, reading a field
 * never set as empty text.
 */
#include "core/settings/CustomTags.h"

#include "core/text/AccessKeys.h"

namespace {
QString escapedCaption(const CustomTag& tag)
{
    return withoutAccessKeys(tag.caption.value_or(QString()));
}
}

QString customMenuCaption(int number, const CustomTag& tag)
{
    return QStringLiteral(" %1. ").arg(number) + escapedCaption(tag);
}

QString customButtonCaption(const CustomTag& tag)
{
    return escapedCaption(tag);
}

bool customTagEnabled(const CustomTag& tag, bool textSelected)
{
    if (tag.caption.value_or(QString()).isEmpty())
        return false;
    // With text selected, a left tag alone is refused; without a selection the same entry is
    // enabled.
    return !(textSelected && tag.rightTag.value_or(QString()).isEmpty());
}

TagPair customTagPair(const CustomTag& tag)
{
    return {tag.leftTag.value_or(QString()), tag.rightTag.value_or(QString())};
}
