#pragma once

#include <QString>

class QFileDialog;
class QLineEdit;
class QWidget;

// Qt's own file dialog for picking an existing file; `filter` as
// "description|patterns|...".
QFileDialog* fileDialogFor(QWidget* parent, const QString& title, const QString& filter);
// Puts the chosen file's name without its folder into `box`; a cancelled
// file dialog leaves the box as it was.
void chooseFileInto(QFileDialog* dialog, QLineEdit* box);
// The filter of the dialogs that pick a picture.
QString pictureFilter();
