#include "gui/dialogs/BuilderDialogs.h"

#include "gui/dialogs/BodyDialog.h"
#include "gui/dialogs/FormBuilder.h"
#include "gui/dialogs/TableBuilder.h"
#include "gui/dialogs/ToolWindow.h"
#include "gui/window/MainWindow.h"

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

void installBuilderDialogs(MainWindow& window)
{
    MainWindow* main = &window;
    auto insert = [main](const TagPair& tags) {
        main->core().inserter().insertTags(tags.left, tags.right);
    };

    auto body = std::make_shared<QPointer<BodyDialog>>();
    window.registerDialog(QStringLiteral("Body"), [main, insert, body](int) {
        if (!*body)
            *body = new BodyDialog(main, insert);
        BodyDialog* dialog = *body;
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });

    auto table = std::make_shared<QPointer<TableBuilder>>();
    window.registerDialog(QStringLiteral("table"), [main, insert, table](int) {
        TableBuilder* builder = liveWindow(*table);
        if (!builder) {
            builder = new TableBuilder(main, insert);
            *table = builder;
            main->hideWhenMinimised(builder);
        }
        showToolWindow(builder);
    });

    // The form builder stays on screen when the main window is minimised.
    auto form = std::make_shared<QPointer<FormBuilder>>();
    window.registerDialog(QStringLiteral("form"), [main, insert, form](int) {
        FormBuilder* builder = liveWindow(*form);
        if (!builder) {
            builder = new FormBuilder(main, insert);
            *form = builder;
        }
        showToolWindow(builder);
    });
}
