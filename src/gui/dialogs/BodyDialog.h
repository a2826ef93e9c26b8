#pragma once

#include "core/builders/BodyBuilder.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class ColourPicker;
class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;

// "bodyform": the body tag with a background picture and four colours, each
// colour with a preview and a "Select..." button that opens the picker.
// Modeless; it lives for the whole run and keeps its boxes.
class BodyDialog : public QDialog {
    Q_OBJECT
public:
    using Insert = std::function<void(const TagPair&)>;
    BodyDialog(QWidget* parent, Insert insert);

    BodyFields fields() const;
    // Writes a picked colour into box 2 to 5.
    void fillColour(int target, const QString& text);
    ColourPicker* picker() const;

protected:
    // However it goes off screen, the keyboard goes back to the page.
    void done(int result) override;

private:
    struct ColourRow {
        QCheckBox* check;
        QLineEdit* box;
        QLabel* preview;
        const char* heading;
    };
    void showPreview(int row);
    void browse();
    void selectColour(int row);
    void okay();

    Insert insert_;
    QCheckBox* pictureCheck_ = nullptr;
    QLineEdit* pictureBox_ = nullptr;
    ColourRow rows_[4] = {};
    QFileDialog* files_ = nullptr;
    QPointer<ColourPicker> picker_;
};
