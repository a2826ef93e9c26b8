/*
 * Applies the state to the entry first, then to its twin if one exists.
 */
#include "core/commands/CommandView.h"

#include "core/commands/CommandTable.h"

void showEnabled(CommandView& view, const QString& item, bool enabled)
{
    view.setEnabled(item, enabled);
    if (const QString twin = twinOf(item); !twin.isEmpty())
        view.setEnabled(twin, enabled);
}
