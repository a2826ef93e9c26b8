/*
 * Builds a file dialog owned by its parent, which stays closed until chooseFileInto() runs it and
 * copies the picked name into a line edit.
 */
#include "gui/widgets/FileChoice.h"

#include "core/pages/FileFilters.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

QFileDialog* fileDialogFor(QWidget* parent, const QString& title, const QString& filter)
{
    auto* dialog = new QFileDialog(parent, title);
    dialog->setObjectName(QStringLiteral("CommonDialog1"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(nameFilters(filter));
    return dialog;
}

void chooseFileInto(QFileDialog* dialog, QLineEdit* box)
{
    // exec() blocks until the dialog closes. The emptiness test protects constFirst(), which needs
    // at least one entry.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    // Relative to the page's own folder.
    box->setText(QFileInfo(dialog->selectedFiles().constFirst()).fileName());
}

QString pictureFilter()
{
    return QStringLiteral("All Picture Files|*.gif;*.jpg;*.bmp|All files|*.*");
}
