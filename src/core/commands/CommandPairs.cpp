/*
 * Turns a command row and its context into the two texts to insert. Fixed pairs come straight from
 * the row; centring, list items, date and time are worked out from the context, which also
 * supplies the clock reading.
 */
#include "core/commands/CommandPairs.h"

QString dateStamp(const QDateTime& now)
{
    // Upper-case MM is the month; lower-case mm would be minutes.
    return now.date().toString(QStringLiteral("MM-dd-yyyy"));
}

QString timeStamp(const QDateTime& now)
{
    return now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString bulletShapeCaption(int index)
{
    // The captions are read back from the command table by item name, and an index without a row
    // gives an empty text.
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
    // Shape 3 gives type=Square; an index outside 2 to 4 leaves the tag plain.
    case CommandAction::ListItem: {
        QString left = QStringLiteral("<Li");
        // "Default" (entry 1) gives no type.
        if (context.bulletShape >= 2 && context.bulletShape <= 4)
            left += QStringLiteral(" type=") + bulletShapeCaption(context.bulletShape);
        left += QLatin1Char('>');
        return {left, QString()};
    }
    case CommandAction::Date:
        return {dateStamp(context.now), QString()};
    case CommandAction::Time:
        return {timeStamp(context.now), QString()};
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
