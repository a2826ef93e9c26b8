/*
 * Maps menu entries and toolbar buttons to the element dialogs. Each handler asks dialog() for the
 * one instance of its type, which is created on demand as a child of the main window, and then
 * opens it. A menu entry and a toolbar button for the same element therefore share fields. Image
 * entries set a file name before opening, and the heading buttons pass on their preset.
 */
#include "gui/dialogs/ElementDialogs.h"

#include "core/commands/CommandTable.h"
#include "gui/dialogs/AsciiDialog.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/GotoLineDialog.h"
#include "gui/dialogs/HeadingDialog.h"
#include "gui/dialogs/ImageDialog.h"
#include "gui/dialogs/LabelDialog.h"
#include "gui/dialogs/LineDialog.h"
#include "gui/dialogs/LinkDialog.h"
#include "gui/dialogs/MailtoDialog.h"

namespace {

// Each dialog is made on first use and afterwards only hidden and shown, so
// its fields keep their values for the run.
template <typename Dialog>
Dialog& dialog(DialogHost& host)
{
    // The window's child list serves as the registry, so no pointer is stored here. This works
    // only while each dialog makes the main window its direct parent and has a distinct type.
    if (auto* d = host.hostWindow().findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
        return *d;
    // Ownership goes to the parent window, so the reference stays valid as long as the window
    // keeps the dialog.
    return *new Dialog(host);
}

}  // namespace

void installElementDialogs(DialogHost& host)
{
    // The handlers run long after this call returns, so they capture a pointer to the host, which
    // must outlive them.
    DialogHost* w = &host;
    auto link = [w](int) { dialog<LinkDialog>(*w).openModal(); };
    auto mailto = [w](int) { dialog<MailtoDialog>(*w).openModal(); };
    auto label = [w](int) { dialog<LabelDialog>(*w).openModal(); };
    auto image = [w](int) { dialog<ImageDialog>(*w).openModal(); };
    auto line = [w](int) { dialog<LineDialog>(*w).openModal(); };

    host.registerDialog(QStringLiteral("linkto"), link);
    host.registerDialog(QStringLiteral("Command26"), link);
    // "E-mail...." has no dialog of its own; the mail-to dialog is what it names.
    host.registerDialog(QStringLiteral("email"), mailto);
    host.registerDialog(QStringLiteral("Command28"), mailto);
    host.registerDialog(QStringLiteral("labelinsert"), label);
    host.registerDialog(QStringLiteral("Command27"), label);
    host.registerDialog(QStringLiteral("imageinsert"), image);
    host.registerDialog(QStringLiteral("Command29"), image);
    host.registerDialog(QStringLiteral("line1"), line);
    host.registerDialog(QStringLiteral("Command30"), line);

    // The Internal Image entries carry their built-in image name as `left`.
    for (const char* item : {"imgindex", "imgimage", "imgfolder", "imgmovie", "imgsound",
                             "imgdocument", "imgcomputer"}) {
        // An item missing from the command table is skipped and gets no handler.
        const CommandRow* entry = findCommand(QString::fromLatin1(item));
        if (!entry)
            continue;
        // Captured by value, so each handler keeps its own name after the loop moves on.
        const QString name = entry->left;
        host.registerDialog(entry->item, [w, name](int) {
            // This is the same dialog "imageinsert" opens, so the name must be set before it is
            // shown.
            ImageDialog& d = dialog<ImageDialog>(*w);
            d.setFileName(name);
            d.openModal();
        });
    }

    host.registerDialog(QStringLiteral("mainheading"),
                          [w](int) { dialog<HeadingDialog>(*w).openModeless(); });
    for (int size = 1; size <= 6; ++size) {
        // The button numbers run one ahead of the sizes: size 1 is "Command2" and size 6 is
        // "Command7". The size is not captured; it arrives as the preset when the handler is
        // called.
        host.registerDialog(QStringLiteral("Command%1").arg(size + 1), [w](int preset) {
            dialog<HeadingDialog>(*w).openModal(preset);
        });
    }

    host.registerDialog(QStringLiteral("asciichar"),
                          [w](int) { dialog<AsciiDialog>(*w).openModal(); });
    host.registerDialog(QStringLiteral("gotoline"),
                          [w](int) { dialog<GotoLineDialog>(*w).openModal(); });
}
