#pragma once

#include "gui/dialogs/ElementDialogBase.h"

class QCheckBox;
class QLineEdit;

// "Insert Email Address" (form mailto): a mail link, optionally in italics
// and inside an address element.
class MailtoDialog : public ElementDialogBase {
    Q_OBJECT
public:
    explicit MailtoDialog(DialogHost& host);

    void openModal();

protected:
    void okay() override;

private:
    QLineEdit* address_ = nullptr;
    QCheckBox* italic_ = nullptr;
    QCheckBox* addressTag_ = nullptr;
};
