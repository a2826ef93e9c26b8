#pragma once

#include "core/builders/FormBuilderTags.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Insertform": a tool window that puts a form element, an input element of
// the chosen type or a menu option into the page.
class FormBuilder : public QWidget {
    Q_OBJECT
public:
    using Insert = std::function<void(const TagPair&)>;
    FormBuilder(QWidget* parent, Insert insert);

    InputType inputType() const;
    FormFields formFields() const;
    InputFields inputFields() const;
    // True once the close box was used; the window is then on its way out.
    bool closed() const { return closed_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTypeFields(InputType type);

    Insert insert_;
    QRadioButton* post_ = nullptr;
    QLineEdit* action_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* value_ = nullptr;
    QButtonGroup* types_ = nullptr;
    QPushButton* input_ = nullptr;
    QPushButton* option_ = nullptr;

    // The extra row: only the chosen type's controls are shown.
    QLabel* widthLabel_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLabel* checkedLabel_ = nullptr;
    QCheckBox* checkboxTick_ = nullptr;
    QCheckBox* radioTick_ = nullptr;
    QLabel* minLabel_ = nullptr;
    QLineEdit* min_ = nullptr;
    QLabel* maxLabel_ = nullptr;
    QLineEdit* max_ = nullptr;
    QLabel* urlLabel_ = nullptr;
    QLineEdit* url_ = nullptr;
    QLabel* rowsLabel_ = nullptr;
    QLineEdit* rows_ = nullptr;
    QLabel* colsLabel_ = nullptr;
    QLineEdit* cols_ = nullptr;
    bool closed_ = false;
};
