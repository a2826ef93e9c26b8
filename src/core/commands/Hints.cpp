/*
 * Looks up the hint text for a control by its name. The texts sit in one hash, filled by a helper
 * on the first lookup and constant from then on. A name stored with an empty text is a hit and
 * yields that empty text, while an unlisted name yields nullopt, so the two cases stay apart for
 * the caller.
 */
#include "core/commands/Hints.h"

#include <QHash>

namespace {

QHash<QString, QString> buildHints()
{
    QHash<QString, QString> h = {
        {"SSCommand1", "Save page"},
        {"SSCommand2", "Open..."},
        {"SSCommand3", "Undo"},
        {"SSCommand4", "Repeat last tag"},
        {"SSCommand5", "Find next... (Find)"},
        {"SSCommand6", "View in browser"},
        {"lefttag", "Left tag on/off"},
        {"righttag", "Right tag on/off"},
        {"Command8", "Font size +3"},
        {"Command9", "Font size +2"},
        {"Command10", "Font size +1"},
        {"Command11", "Font size -3"},
        {"Command12", "Font size -2"},
        {"Command13", "Font size -1"},
        {"Command14", "Paragraph"},
        {"Command15", "Centre"},
        {"Command16", "Break"},
        {"Command17", "List item"},
        {"Command18", "Bold"},
        {"Command19", "Italic"},
        {"Command20", "Underline"},
        {"Command21", "Big"},
        {"Command22", "Superscript"},
        {"Command23", "Small"},
        {"Command24", "Code style"},
        {"Command25", "Preformed text"},
        {"Command26", "Link (options)"},
        {"Command27", "Label (options)"},
        {"Command28", "Email link (options)"},
        {"Command29", "Image (options)"},
        {"Command30", "Line (options)"},
        {"Command36", "Unordered List"},
        {"Command37", "Ordered List"},
        {"Command38", "Glossary"},
        {"Command39", "Glossary header"},
        {"Command40", "Glossary body"},
        {"Rightstatus", "Page size (bytes)"},
        // A menu switch, shown while the pointer is on its entry.
        {"colourtags", "Colour tags on/off"},
    };
    // Heading n belongs to button n + 1: n = 1 gives Command2 "Heading 1 (options)", n = 6 gives
    // Command7 "Heading 6 (options)".
    for (int n = 1; n <= 6; ++n)
        h.insert(QStringLiteral("Command%1").arg(n + 1), QStringLiteral("Heading %1 (options)").arg(n));
    // These clear the panel.
    for (const char* c : {"Frame1", "filetext", "leftstatus", "statusbar", "textscroll",
                          "textnoscroll"})
        h.insert(QString::fromLatin1(c), QString());
    return h;
}

}  // namespace

std::optional<QString> hintFor(const QString& control)
{
    // Built once, on the first call; later calls only read it.
    static const QHash<QString, QString> hints = buildHints();
    const auto it = hints.constFind(control);
    // A plain value() lookup would return an empty string for unknown names too, and so clear the
    // hint where it must stay.
    if (it == hints.constEnd())
        return std::nullopt;
    return *it;
}
