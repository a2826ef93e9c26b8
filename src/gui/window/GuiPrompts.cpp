/*
 * Asks the person through modal message boxes, built anew for each question, and through one file
 * dialog that is kept and set again for every run. Both file name requests go through runDialog,
 * which gives back a path, or nothing after a cancel.
 */
#include "gui/window/GuiPrompts.h"

#include "core/pages/FileFilters.h"

#include <QFileDialog>
#include <QMessageBox>

GuiPrompts::GuiPrompts(QWidget* parent) : parent_(parent) {}

QFileDialog* GuiPrompts::fileDialog()
{
    if (dialog_)
        return dialog_;
    // Set up on first use, always the same way: building it costs the start-up time.
    dialog_ = new QFileDialog(parent_);
    dialog_->setObjectName(QStringLiteral("CommonDialog1"));
    // Qt's own dialog, so that it behaves the same everywhere and tests can answer it.
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setNameFilters(nameFilters(documentFilter()));
    // Added to a name typed without a suffix: "index" comes back as "index.html".
    dialog_->setDefaultSuffix(QStringLiteral("html"));
    return dialog_;
}

bool GuiPrompts::confirm(const QString& caption, const QString& text, Default byDefault)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent_);
    box.setDefaultButton(byDefault == Default::Cancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

Prompts::Answer GuiPrompts::yesNoCancel(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Escape and closing the box end here as well, since Cancel is the escape button.
    default: return Answer::Cancel;
    }
}

std::optional<QString> GuiPrompts::runDialog(bool open)
{
    // Called for its effect: dialog_ is null until the first run.
    fileDialog();
    // The dialog still has the modes of the run before, so both are set each time.
    dialog_->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog_->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Save as replaces an existing file without asking.
    dialog_->setOption(QFileDialog::DontConfirmOverwrite, !open);
    // The emptiness test keeps constFirst from being called on an empty list.
    if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog_->selectedFiles().constFirst();
}

std::optional<QString> GuiPrompts::openFileName()
{
    return runDialog(true);
}

std::optional<QString> GuiPrompts::saveFileName()
{
    return runDialog(false);
}
