/*
 * Asks for a mail address and two style choices, and passes what buildMailto makes of them to
 * finish. Nothing in this class resets the controls, so address and ticks can carry over from one
 * opening to the next.
 */
#include "gui/dialogs/MailtoDialog.h"

#include "core/builders/AnchorBuilders.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

MailtoDialog::MailtoDialog(DialogHost& host)
    : ElementDialogBase(host, QStringLiteral("mailto"), QStringLiteral("Insert Email Address"))
{
    address_ = textBox(QStringLiteral("Text1"));
    address_->setMinimumWidth(220);
    // Two independent check boxes, not a choice: both, one or neither may be ticked.
    italic_ = new QCheckBox(QStringLiteral("Italic"), this);
    italic_->setObjectName(QStringLiteral("Check1"));
    addressTag_ = new QCheckBox(QStringLiteral("Address tag"), this);
    addressTag_->setObjectName(QStringLiteral("Check2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(fieldLabel(QStringLiteral("Mail address"), address_), 0, 0);
    grid->addWidget(address_, 0, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(italic_);
    checks->addWidget(addressTag_);
    checks->addStretch(1);
    grid->addLayout(checks, 1, 1);
    grid->addLayout(okayCancelRow(), 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void MailtoDialog::openModal()
{
    // Typing replaces the last address; Enter takes it unchanged.
    address_->setFocus();
    address_->selectAll();
    exec();
}

void MailtoDialog::okay()
{
    // The values are matched by position. The last two are both bool, so swapping them would still
    // compile and exchange the meaning of the ticks.
    finish(buildMailto({address_->text(), italic_->isChecked(), addressTag_->isChecked()}));
}
