/*
 * Asks for a label name and passes what buildLabel makes of it to finish.
 */
#include "gui/dialogs/LabelDialog.h"

#include "core/builders/AnchorBuilders.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

LabelDialog::LabelDialog(DialogHost& host)
    : ElementDialogBase(host, QStringLiteral("lab"), QStringLiteral("Insert Label"))
{
    name_ = textBox(QStringLiteral("Text1"));
    name_->setMinimumWidth(200);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fieldLabel(QStringLiteral("Label name"), name_), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addLayout(okayCancelRow(), 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void LabelDialog::openModal()
{
    name_->setFocus();
    // Nothing in this class clears the box, so an earlier name may still be there; selecting it
    // lets typing replace it.
    name_->selectAll();
    exec();
}

void LabelDialog::okay()
{
    finish(buildLabel({name_->text()}));
}
