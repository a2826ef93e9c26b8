#pragma once

#include "core/check/PageCheck.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// "Page check": the findings of the last check of the page, one row each
// (line, column, kind, message). Enter or a double click on a row asks for
// the caret at that place. Closing only hides it, so it keeps its size.
class PageCheckWindow : public QWidget {
    Q_OBJECT
public:
    explicit PageCheckWindow(QWidget* parent);

    // A check is under way; `note` says why it may take a while, or is empty.
    void showRunning(const QString& note);
    void showFindings(const QList<Finding>& findings);
    // The check was stopped: the rows of the last check that ended stay.
    void showStopped();

    QTreeWidget* rows() const { return rows_; }

signals:
    void placeChosen(int line, int column);
    void checkAgain();
    void stop();

private:
    QLabel* note_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTreeWidget* rows_ = nullptr;
    QPushButton* again_ = nullptr;
    QPushButton* stop_ = nullptr;
};
