#pragma once

#include "gui/dialogs/ElementDialogBase.h"

#include <array>

class QFileDialog;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// "Insert Image" (form imgsrc): source, description, alignment, and border
// and spacing while the Netscape Tags switch is on.
class ImageDialog : public ElementDialogBase {
    Q_OBJECT
public:
    explicit ImageDialog(DialogHost& host);

    // The Internal Image entries fill the Filename box before opening.
    void setFileName(const QString& name);
    void openModal();

protected:
    void okay() override;

private:
    void showNetscapeState(bool on);

    QLineEdit* fileName_ = nullptr;
    QLineEdit* description_ = nullptr;
    std::array<QRadioButton*, 7> align_{};
    std::array<QScrollBar*, 3> bars_{};
    std::array<QLabel*, 3> panels_{};
    QFileDialog* files_ = nullptr;
};
