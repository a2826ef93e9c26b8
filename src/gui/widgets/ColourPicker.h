#pragma once

#include "core/builders/ColourText.h"

#include <QDialog>

class QLabel;
class QScrollBar;

// "selectcolour": three bars for red, green and blue, their values as two
// hexadecimal digits, and a sample of the mixed colour. Okay hands the six
// digits to the box it was opened for (its colour target, 2 to 5).
class ColourPicker : public QDialog {
    Q_OBJECT
public:
    explicit ColourPicker(QWidget* parent);

    void setHeading(const QString& text);
    void setColourTarget(int target) { target_ = target; }
    int colourTarget() const { return target_; }
    void setColour(const ColourValues& colour);
    // The labels joined, red first.
    QString colourText() const;

signals:
    void chosen(int target, const QString& text);
    // The close box was used: the window is on its way out.
    void discarded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showValue(int index, int value);
    void updateColourSample();
    void okay();

    QLabel* heading_ = nullptr;
    QLabel* sample_ = nullptr;
    QScrollBar* bars_[3] = {};
    QLabel* values_[3] = {};
    int target_ = 2;
};
