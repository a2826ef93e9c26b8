#pragma once

#include "core/settings/TagOptions.h"

#include <QWidget>

#include <functional>

class QGridLayout;
class QScrollBar;

// "Inserttable": a tool window of five buttons, each putting one table
// element into the page, with the table's and the cell's values on bars.
class TableBuilder : public QWidget {
    Q_OBJECT
public:
    using Insert = std::function<void(const TagPair&)>;
    TableBuilder(QWidget* parent, Insert insert);

    // True once the close box was used; the window is then on its way out.
    bool closed() const { return closed_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QScrollBar* addBar(QGridLayout* grid, int row, const char* label, const char* bar,
                       const char* readOut, int low, int high, int start);

    Insert insert_;
    QScrollBar* width_ = nullptr;
    QScrollBar* border_ = nullptr;
    QScrollBar* padding_ = nullptr;
    QScrollBar* spacing_ = nullptr;
    QScrollBar* rowSpan_ = nullptr;
    QScrollBar* columnSpan_ = nullptr;
    bool closed_ = false;
};
