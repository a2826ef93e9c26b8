/*
 * Lets the user choose a code with a scroll bar and passes the reference built from it to
 * finish(). The bar holds the chosen code, and the two panels only follow its valueChanged signal.
 */
#include "gui/dialogs/AsciiDialog.h"

#include "core/builders/AsciiBuilder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

AsciiDialog::AsciiDialog(DialogHost& host)
    : ElementDialogBase(host, QStringLiteral("asciiform"),
                        QStringLiteral("Insert ASCII character"))
{
    code_ = scrollBar(QStringLiteral("HScroll1"), 1, 255, 160, 1, 1);
    code_->setMinimumWidth(220);
    codePanel_ = readout(QStringLiteral("SSPanel1"));
    // The signal is connected after the bar is set up, so the first number is written by hand and
    // must match the bar's 160.
    codePanel_->setText(QStringLiteral("160"));
    // Empty until the value first changes.
    charPanel_ = readout(QStringLiteral("SSPanel2"));
    connect(code_, &QScrollBar::valueChanged, this, [this](int value) {
        codePanel_->setText(QString::number(value));
        charPanel_->setText(ansiCharacter(value));
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(fieldLabel(QStringLiteral("ASCII value"), code_), 0, 0, 1, 3);
    grid->addWidget(code_, 1, 0, 1, 3);
    grid->addWidget(codePanel_, 2, 0);
    grid->addWidget(charPanel_, 2, 1);
    grid->setColumnStretch(2, 1);
    grid->addLayout(okayCancelRow(), 3, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void AsciiDialog::openModal()
{
    // With the focus on the bar, the arrow keys change the code at once.
    code_->setFocus();
    exec();
}

void AsciiDialog::okay()
{
    finish(buildCharacterReference(code_->value()));
}
