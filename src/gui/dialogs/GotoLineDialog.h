#pragma once

#include "gui/dialogs/ElementDialogBase.h"

class QLabel;
class QLineEdit;

// "Go to Line" (form gotoline): says where the caret is and moves it to the
// start of the line typed. Built as the element dialogs are, but Okay moves
// the caret instead of inserting.
class GotoLineDialog : public ElementDialogBase {
    Q_OBJECT
public:
    explicit GotoLineDialog(DialogHost& host);

    // The focus goes back to the page however the dialog is left.
    void openModal();

protected:
    void okay() override;

private:
    QLabel* place_ = nullptr;
    QLineEdit* line_ = nullptr;
};
