/*
 * Collects a text to find, its replacement and the search options, and gives them out together
 * through fields(); it does no searching itself. The widgets are the only store of these values,
 * so what an opening shows depends on how the last one ended: okay() and Cancel leave them alone,
 * closeEvent() calls reset(). okay() is the one way to an accepted result.
 */
#include "gui/dialogs/ReplaceDialog.h"

#include "gui/dialogs/TitleRoom.h"
#include "gui/widgets/Named.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

ReplaceDialog::ReplaceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("replaceform"));
    setWindowTitle(QStringLiteral("Find and replace"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    text_ = named(new QLineEdit(this), "findtext");
    replacement_ = named(new QLineEdit(this), "Text1");
    fromStart_ = named(new QRadioButton(QStringLiteral("From start"), this), "Option2");
    down_ = named(new QRadioButton(QStringLiteral("Down"), this), "Option1");
    ignoreCase_ = named(new QCheckBox(QStringLiteral("Ignore case"), this), "Check1");
    wholeWords_ = named(new QCheckBox(QStringLiteral("Match whole words"), this), "Check2");
    confirm_ = named(new QCheckBox(QStringLiteral("Confirm each match"), this), "Check3");
    auto* okay = named(new QPushButton(QStringLiteral("Okay"), this), "Command1");
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    // Enter in either text field presses Okay, and so goes through the check in okay().
    okay->setDefault(true);
    connect(okay, &QPushButton::clicked, this, &ReplaceDialog::okay);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Find text"), this), 0, 0);
    grid->addWidget(text_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Replace with"), this), 1, 0);
    grid->addWidget(replacement_, 1, 1, 1, 2);
    grid->addWidget(fromStart_, 2, 1);
    grid->addWidget(ignoreCase_, 2, 2);
    grid->addWidget(down_, 3, 1);
    grid->addWidget(wholeWords_, 3, 2);
    grid->addWidget(confirm_, 4, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 3);
    text_->setMinimumWidth(220);
    // reset() touches the fields, so it has to wait until they exist. The size is fixed last
    // because the hint depends on the finished layout and the title.
    reset();
    setFixedSize(sizeWithTitleRoom(this));
}

void ReplaceDialog::reset()
{
    text_->clear();
    replacement_->clear();
    // The two radio buttons share one parent, so Qt keeps them exclusive: checking this one clears
    // down_.
    fromStart_->setChecked(true);
    ignoreCase_->setChecked(true);
    wholeWords_->setChecked(true);
    confirm_->setChecked(true);
}

ReplaceFields ReplaceDialog::fields() const
{
    // Values go in by position and must follow the order of ReplaceFields; the last four are all
    // bools, so swapping two would still compile. Down has no value of its own: it shows as
    // fromStart_ being false.
    return {text_->text(),         replacement_->text(),  fromStart_->isChecked(),
            ignoreCase_->isChecked(), wholeWords_->isChecked(), confirm_->isChecked()};
}

void ReplaceDialog::okay()
{
    // Only a wholly empty search text keeps the dialog open; a single blank passes, and so does an
    // empty replacement.
    if (text_->text().isEmpty())
        return;
    accept();
}

void ReplaceDialog::closeEvent(QCloseEvent* event)
{
    // The close box closes the dialog for good: the next opening starts afresh.
    reset();
    QDialog::closeEvent(event);
}

void ReplaceDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each opening starts in the text to find, ready to be typed over, wherever
    // the focus was when the dialog was last hidden.
    text_->setFocus(Qt::OtherFocusReason);
    text_->selectAll();
}
