#pragma once

#include <QListWidget>

// The list of names a page offers at the caret: a window of its own that
// never takes the keyboard from the page, which goes on taking every key
// and tells the list what to show; in the page's palette, so that a dark
// desktop shows it dark.
class NameList : public QListWidget {
public:
    explicit NameList(QWidget* page);

    // Shows `names` under `caret` (the caret's rectangle on the page), the
    // first chosen.
    void showNames(const QStringList& names, const QRect& caret);
    // The name chosen in it.
    QString chosen() const;
    // Moves the choice by `rows` (a page: the rows shown), within the list.
    void moveChoice(int rows);
    int rowsShown() const;

private:
    QWidget* page_;
    QStringList shown_;
    int width_ = 0;  // the widest name's
};
