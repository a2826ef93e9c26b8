#pragma once

#include "gui/dialogs/ElementDialogBase.h"

class QLineEdit;

// "Insert Label" (form lab): a named anchor at the caret.
class LabelDialog : public ElementDialogBase {
    Q_OBJECT
public:
    explicit LabelDialog(DialogHost& host);

    void openModal();

protected:
    void okay() override;

private:
    QLineEdit* name_ = nullptr;
};
