#pragma once

#include "gui/dialogs/ElementDialogBase.h"

#include <array>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// "Insert Line" (form insertline): a rule with an optional image and, while
// the Netscape Tags switch is on, shading, alignment, size and width.
class LineDialog : public ElementDialogBase {
    Q_OBJECT
public:
    explicit LineDialog(DialogHost& host);

    void openModal();

protected:
    void okay() override;

private:
    void showNetscapeState(bool on);

    QLineEdit* image_ = nullptr;
    QCheckBox* shading_ = nullptr;
    std::array<QRadioButton*, 3> align_{};
    QScrollBar* size_ = nullptr;
    QScrollBar* width_ = nullptr;
    QLabel* sizePanel_ = nullptr;
    QLabel* widthPanel_ = nullptr;
    QFileDialog* files_ = nullptr;
};
