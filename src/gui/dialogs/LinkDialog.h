#pragma once

#include "gui/dialogs/ElementDialogBase.h"

class QFileDialog;
class QLineEdit;
class QListWidget;

// "Insert Link" (form Link): link text, URL with scheme buttons, Browse and
// the history of the last 25 URLs.
class LinkDialog : public ElementDialogBase {
    Q_OBJECT
public:
    explicit LinkDialog(DialogHost& host);

    // Takes the page's selection as the link text and shows the dialog modally.
    void openModal();

protected:
    void okay() override;

private:
    void scheme(const QString& scheme, int button);
    void showHistory();

    QLineEdit* linkText_ = nullptr;
    QLineEdit* url_ = nullptr;
    QListWidget* history_ = nullptr;
    QFileDialog* files_ = nullptr;
};
