#pragma once

#include "core/search/Search.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// "Find": the text and options that Find and Find Next use. Its buttons only
// hide it, so Find Next reads the fields while it is hidden.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent);
    FindFields fields() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okay();

    QLineEdit* text_;
    QRadioButton* findFirst_;
    QRadioButton* findNext_;
    QCheckBox* ignoreCase_;
    QCheckBox* wholeWords_;
};
