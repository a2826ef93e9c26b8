#pragma once

#include "core/search/Search.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// "Find and replace": its own text and options, apart from the Find dialog's.
// Okay and Cancel keep the fields; the close box starts them afresh.
class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget* parent);
    ReplaceFields fields() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void okay();
    void reset();

    QLineEdit* text_;
    QLineEdit* replacement_;
    QRadioButton* fromStart_;
    QRadioButton* down_;
    QCheckBox* ignoreCase_;
    QCheckBox* wholeWords_;
    QCheckBox* confirm_;
};
