#include "gui/dialogs/ElementDialogs.h"

#include "core/commands/CommandTable.h"
#include "gui/dialogs/AsciiDialog.h"
#include "gui/dialogs/GotoLineDialog.h"
#include "gui/dialogs/HeadingDialog.h"
#include "gui/dialogs/ImageDialog.h"
#include "gui/dialogs/LabelDialog.h"
#include "gui/dialogs/LineDialog.h"
#include "gui/dialogs/LinkDialog.h"
#include "gui/dialogs/MailtoDialog.h"
#include "gui/window/MainWindow.h"

namespace {

// Each dialog is made on first use and afterwards only hidden and shown, so
// its fields keep their values for the run.
template <typename Dialog>
Dialog& dialog(MainWindow& window)
{
    if (auto* d = window.findChild<Dialog*>(QString(), Qt::FindDirectChildrenOnly))
        return *d;
    return *new Dialog(window);
}

}  // namespace

void installElementDialogs(MainWindow& window)
{
    MainWindow* w = &window;
    auto link = [w](int) { dialog<LinkDialog>(*w).openModal(); };
    auto mailto = [w](int) { dialog<MailtoDialog>(*w).openModal(); };
    auto label = [w](int) { dialog<LabelDialog>(*w).openModal(); };
    auto image = [w](int) { dialog<ImageDialog>(*w).openModal(); };
    auto line = [w](int) { dialog<LineDialog>(*w).openModal(); };

    window.registerDialog(QStringLiteral("linkto"), link);
    window.registerDialog(QStringLiteral("Command26"), link);
    // "E-mail...." has no dialog of its own; the mail-to dialog is what it names.
    window.registerDialog(QStringLiteral("email"), mailto);
    window.registerDialog(QStringLiteral("Command28"), mailto);
    window.registerDialog(QStringLiteral("labelinsert"), label);
    window.registerDialog(QStringLiteral("Command27"), label);
    window.registerDialog(QStringLiteral("imageinsert"), image);
    window.registerDialog(QStringLiteral("Command29"), image);
    window.registerDialog(QStringLiteral("line1"), line);
    window.registerDialog(QStringLiteral("Command30"), line);

    // The Internal Image entries carry their built-in image name as `left`.
    for (const char* item : {"imgindex", "imgimage", "imgfolder", "imgmovie", "imgsound",
                             "imgdocument", "imgcomputer"}) {
        const CommandRow* entry = findCommand(QString::fromLatin1(item));
        if (!entry)
            continue;
        const QString name = entry->left;
        window.registerDialog(entry->item, [w, name](int) {
            ImageDialog& d = dialog<ImageDialog>(*w);
            d.setFileName(name);
            d.openModal();
        });
    }

    window.registerDialog(QStringLiteral("mainheading"),
                          [w](int) { dialog<HeadingDialog>(*w).openModeless(); });
    for (int size = 1; size <= 6; ++size) {
        window.registerDialog(QStringLiteral("Command%1").arg(size + 1), [w](int preset) {
            dialog<HeadingDialog>(*w).openModal(preset);
        });
    }

    window.registerDialog(QStringLiteral("asciichar"),
                          [w](int) { dialog<AsciiDialog>(*w).openModal(); });
    window.registerDialog(QStringLiteral("gotoline"),
                          [w](int) { dialog<GotoLineDialog>(*w).openModal(); });
}
