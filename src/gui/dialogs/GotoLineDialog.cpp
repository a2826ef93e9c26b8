/*
 * Shows the caret's line and column and takes the number of a line to jump to. openModal works the
 * position out afresh at each opening; okay closes the dialog and moves the caret, and once exec
 * returns openModal hands the focus back to the editor. Both need an active page.
 */
#include "gui/dialogs/GotoLineDialog.h"

#include "core/text/LinePlaces.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/editor/PageEditor.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

GotoLineDialog::GotoLineDialog(DialogHost& host)
    : ElementDialogBase(host, QStringLiteral("gotoline"), QStringLiteral("Go to Line"))
{
    line_ = textBox(QStringLiteral("Text1"));
    line_->setMinimumWidth(120);
    place_ = fieldLabel(QString(), line_);
    place_->setObjectName(QStringLiteral("Label1"));
    place_->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout(this);
    grid->addWidget(place_, 0, 0);
    grid->addWidget(line_, 0, 1);
    grid->addLayout(okayCancelRow(), 1, 0, 1, 2);
    // The layout keeps the window at its size hint, so it grows when openModal fills the label,
    // which is empty until then.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void GotoLineDialog::openModal()
{
    PageEditor* page = host().activeEditor();
    const LinePlace at = linePlaceAt(*page, page->caretPosition());
    // A page of one line reads "of 1 line", a page of twelve "of 12 lines".
    const QString lines = at.lines == 1 ? QStringLiteral("1 line")
                                        : QStringLiteral("%1 lines").arg(at.lines);
    place_->setText(QStringLiteral("The caret is at line %1, column %2 of %3. Go to line:")
                        .arg(at.line)
                        .arg(at.column)
                        .arg(lines));
    line_->setFocus();
    line_->selectAll();
    exec();
    host().activeEditor()->setFocus();
}

void GotoLineDialog::okay()
{
    // Closing only hides the dialog, so the box can still be read below.
    accept();
    // An empty box or one without a number moves nothing.
    if (const std::optional<int> line = typedLineNumber(line_->text())) {
        PageEditor* page = host().activeEditor();
        page->setSelStart(lineStartOf(*page, *line));
    }
}
