#pragma once

#include "gui/dialogs/ElementDialogBase.h"

#include <array>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// "Heading" (form heading): level 1 to 6, optional image, alignment and
// no-wrap. Modeless from the menu, modal from the toolbar's "H1".."H6".
class HeadingDialog : public ElementDialogBase {
    Q_OBJECT
public:
    explicit HeadingDialog(DialogHost& host);

    // Beside the main window, which stays usable; again while open brings it
    // to the front.
    void openModeless();
    // With the level preset. While the dialog is already open beside the
    // window, the level is set and the open dialog comes to the front.
    void openModal(int size);

protected:
    void okay() override;

private:
    void toFront();

    QScrollBar* size_ = nullptr;
    QLabel* sizePanel_ = nullptr;
    QLineEdit* image_ = nullptr;
    std::array<QRadioButton*, 5> align_{};
    QCheckBox* wordWrap_ = nullptr;
    QFileDialog* files_ = nullptr;
};
