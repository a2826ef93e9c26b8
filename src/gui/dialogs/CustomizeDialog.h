#pragma once

#include "core/settings/Settings.h"

#include <QDialog>

#include <functional>

class DialogHost;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;

// "Customize": edits the twelve custom tags one number at a time. Moving the
// scroll bar stores the boxes into that entry in memory at once; Okay stores
// the shown entry and saves the file, Cancel puts back the twelve entries the
// dialog opened with, which throws every edit away. Created once; its buttons
// only hide it, so the number shown survives between openings.
class CustomizeDialog : public QDialog {
    Q_OBJECT
public:
    CustomizeDialog(DialogHost& host, std::function<void()> refreshCaptions);

    // Loads the boxes from the entry shown and runs the dialog modally.
    void run();

    void reject() override;

private:
    CustomTag& entry(int number);
    void storeBoxes();
    void loadBoxes();
    void numberChanged(int number);
    void okay();

    DialogHost& host_;
    std::function<void()> refreshCaptions_;
    int shown_ = 1;  // the entry the boxes show, as the panel reads
    decltype(Settings::customTags) stored_;  // the entries as the dialog opened
    QScrollBar* number_ = nullptr;
    QLabel* panel_ = nullptr;
    QLineEdit* caption_ = nullptr;
    QPlainTextEdit* left_ = nullptr;
    QPlainTextEdit* right_ = nullptr;
};
