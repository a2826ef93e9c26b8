#pragma once

#include "core/check/PageCheck.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;
class FindingRows;

// "Page check": the findings of the last check of the page, one row each
// (line, column, kind, message). Enter or a double click on a row asks for
// the caret at that place. Closing only hides it, so it keeps its size. The
// check's two settings are set here, beside the findings they change.
class PageCheckWindow : public QWidget {
    Q_OBJECT
public:
    explicit PageCheckWindow(QWidget* parent);

    // A check is under way; `note` says why it may take a while, or is empty.
    void showRunning(const QString& note);
    void showFindings(const QList<Finding>& findings);
    // No rows, and `note` says why (the page on screen was not checked).
    void showUnchecked(const QString& note);
    // The check was stopped: the rows of the last check that ended stay.
    void showStopped();

    // The check's settings as the controls show them.
    void showOptions(const CheckOptions& options);
    CheckOptions options() const;

    QTreeView* rows() const { return rows_; }

signals:
    void placeChosen(int line, int column);
    void checkAgain();
    void stop();
    // The person changed a setting of the check.
    void optionsChanged();

private:
    QLabel* note_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTreeView* rows_ = nullptr;
    FindingRows* model_ = nullptr;
    QPushButton* again_ = nullptr;
    QPushButton* stop_ = nullptr;
    QComboBox* doctype_ = nullptr;
    QCheckBox* access_ = nullptr;
};
