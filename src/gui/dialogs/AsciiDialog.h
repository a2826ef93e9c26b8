#pragma once

#include "gui/dialogs/ElementDialogBase.h"

class QLabel;
class QScrollBar;

// "Insert ASCII character" (form asciiform): a code from 1 to 255 inserted
// as a numeric character reference.
class AsciiDialog : public ElementDialogBase {
    Q_OBJECT
public:
    explicit AsciiDialog(DialogHost& host);

    void openModal();

protected:
    void okay() override;

private:
    QScrollBar* code_ = nullptr;
    QLabel* codePanel_ = nullptr;
    QLabel* charPanel_ = nullptr;
};
