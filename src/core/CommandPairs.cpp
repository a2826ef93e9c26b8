/*
 * Turns a command into the text to put on the left and right of the selection. What varies, such
 * as the preferences, the bullet shape and the time, comes in through the context, so nothing is
 * remembered between calls.
 */
#include "core/CommandPairs.h"

QString bulletShapeCaption(int index)
{
    const CommandRow* shape = findCommand(QStringLiteral("shape_%1").arg(index));
    return shape ? shape->caption : QString();
}

TagPair commandPair(const CommandRow& command, const PairContext& context)
{
    switch (command.action) {
    case CommandAction::Pair:
        return {command.left, command.right};
    case CommandAction::Centre:
        if (context.centreStyle == 0)
            return {QStringLiteral("<P align=center>"), QStringLiteral("</P>")};
        return {QStringLiteral("<Center>"), QStringLiteral("</Center>")};
    case CommandAction::ListItem: {
        // Shape 3 gives "<Li type=", the caption of shape_3 and ">"; shape 1 or a number out of
        // range gives a plain "<Li>". The right side stays empty, so no closing tag is added.
        QString left = QStringLiteral("<Li");
        // "Default" (entry 1) gives no type.
        if (context.bulletShape >= 2 && context.bulletShape <= 4)
            left += QStringLiteral(" type=") + bulletShapeCaption(context.bulletShape);
        left += QLatin1Char('>');
        return {left, QString()};
    }
    case CommandAction::Date:
        return {context.now.date().toString(QStringLiteral("MM-dd-yyyy")), QString()};
    case CommandAction::Time:
        return {context.now.time().toString(QStringLiteral("HH:mm:ss")), QString()};
    // These insert no text and end in the empty pair below.
    case CommandAction::Submenu:
    case CommandAction::Separator:
    case CommandAction::BulletShape:
    case CommandAction::Repeat:
    case CommandAction::Undo:
    case CommandAction::File:
    case CommandAction::Window:
    case CommandAction::Dialog:
        break;
    }
    return {};
}
