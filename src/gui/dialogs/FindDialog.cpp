/*
 * Builds a small fixed-size dialog for the text to search for and its options, and turns the state
 * of its widgets into FindFields on request. No copy of the choices is kept: fields() reads the
 * widgets each time, so edits made before Cancel are still there afterwards. Okay goes through a
 * check of its own before it accepts, while Cancel goes straight to QDialog::reject.
 */
#include "gui/dialogs/FindDialog.h"

#include "gui/dialogs/TitleRoom.h"
#include "gui/widgets/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

FindDialog::FindDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("findform"));
    setWindowTitle(QStringLiteral("Find"));
    // No close box: Okay and Cancel are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    text_ = named(new QLineEdit(this), "findtext");
    findFirst_ = named(new QRadioButton(QStringLiteral("Find first"), this), "Option2");
    findNext_ = named(new QRadioButton(QStringLiteral("Find next"), this), "Option1");
    // The two radio buttons share a parent, so Qt keeps them exclusive; with one checked from the
    // start, fields() needs to ask only this one.
    findFirst_->setChecked(true);
    ignoreCase_ = named(new QCheckBox(QStringLiteral("Ignore case"), this), "Check1");
    wholeWords_ = named(new QCheckBox(QStringLiteral("Match whole words"), this), "Check2");
    ignoreCase_->setChecked(true);
    wholeWords_->setChecked(true);
    auto* okay = named(new QPushButton(QStringLiteral("Okay"), this), "Command1");
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    okay->setDefault(true);
    connect(okay, &QPushButton::clicked, this, &FindDialog::okay);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Find text"), this), 0, 0);
    grid->addWidget(text_, 0, 1, 1, 2);
    grid->addWidget(findFirst_, 1, 1);
    grid->addWidget(ignoreCase_, 1, 2);
    grid->addWidget(findNext_, 2, 1);
    grid->addWidget(wholeWords_, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    text_->setMinimumWidth(220);
    // Comes last, once the layout is filled and the minimum width set, since the size does not
    // change afterwards.
    setFixedSize(sizeWithTitleRoom(this));
}

FindFields FindDialog::fields() const
{
    // Filled by position: text, find first, ignore case, whole words. The three flags are all
    // bool, so a changed order would still compile.
    return {text_->text(), findFirst_->isChecked(), ignoreCase_->isChecked(),
            wholeWords_->isChecked()};
}

void FindDialog::okay()
{
    // An empty text never starts a search; the dialog stays.
    if (text_->text().isEmpty())
        return;
    accept();
}

void FindDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each opening starts in the text to find, ready to be typed over, wherever
    // the focus was when the dialog was last hidden.
    text_->setFocus(Qt::OtherFocusReason);
    text_->selectAll();
}
