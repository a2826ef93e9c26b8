#include "gui/dialogs/BuilderDialogs.h"

#include "gui/dialogs/BodyDialog.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/FormBuilder.h"
#include "gui/dialogs/TableBuilder.h"
#include "gui/dialogs/ToolWindow.h"

#include <QPointer>

#include <memory>

namespace {

// A tool window lives from its first showing until its close box; the next
// command after that starts a fresh one with the start values.
template <typename W>
W* liveWindow(const QPointer<W>& window)
{
    return window && !window->closed() ? window.data() : nullptr;
}

}  // namespace

void installBuilderDialogs(DialogHost& host)
{
    DialogHost* main = &host;
    QWidget* parent = &host.hostWindow();
    auto insert = [main](const TagPair& tags) { main->insertPair(tags.left, tags.right); };
    // A tool window keeps its activation after a click; the insertion hands
    // the keyboard to the page, and with it the main window.
    auto insertFromTool = [main, parent](const TagPair& tags) {
        main->insertPair(tags.left, tags.right);
        parent->activateWindow();
    };

    auto body = std::make_shared<QPointer<BodyDialog>>();
    host.registerDialog(QStringLiteral("Body"), [parent, insert, body](int) {
        if (!*body)
            *body = new BodyDialog(parent, insert);
        BodyDialog* dialog = *body;
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });

    auto table = std::make_shared<QPointer<TableBuilder>>();
    host.registerDialog(QStringLiteral("table"), [main, parent, insertFromTool, table](int) {
        TableBuilder* builder = liveWindow(*table);
        if (!builder) {
            builder = new TableBuilder(parent, insertFromTool);
            *table = builder;
            main->registerToolWindow(builder);
        }
        showToolWindow(builder);
    });

    // The form builder stays on screen when the main window is minimised.
    auto form = std::make_shared<QPointer<FormBuilder>>();
    host.registerDialog(QStringLiteral("form"), [parent, insertFromTool, form](int) {
        FormBuilder* builder = liveWindow(*form);
        if (!builder) {
            builder = new FormBuilder(parent, insertFromTool);
            *form = builder;
        }
        showToolWindow(builder);
    });
}
