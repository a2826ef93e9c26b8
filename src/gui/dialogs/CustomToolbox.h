#pragma once

#include <QWidget>

#include <array>

class QPushButton;

// "Toolbox": a small floating window with a button for each custom tag, 1 to
// 6 down the left column and 7 to 12 down the right. Its close box destroys
// it; the next "Custom Toolbox..." builds a fresh one.
class CustomToolbox : public QWidget {
    Q_OBJECT
public:
    explicit CustomToolbox(QWidget* parent);

    // Button `number`, 1 to 12.
    QPushButton* button(int number) const;

signals:
    // The toolbox became the program's active window.
    void activated();
    void entryClicked(int number);

protected:
    bool event(QEvent* event) override;

private:
    std::array<QPushButton*, 12> buttons_{};
};
