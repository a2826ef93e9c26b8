#pragma once

#include "core/settings/TagOptions.h"
#include "gui/widgets/FileChoice.h"

#include <QDialog>

class DialogHost;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// What the element dialogs share: a fixed border without close box or task-bar
// button, "Okay" (Command1) as the default button and "Cancel" (Command2) as
// the cancel button, both hiding the dialog; Okay ends in one insertion.
class ElementDialogBase : public QDialog {
    Q_OBJECT
protected:
    ElementDialogBase(DialogHost& host, const QString& name, const QString& caption);

    DialogHost& host() const { return host_; }
    // Closing by any way hands the keyboard back to the main window.
    void done(int result) override;
    // Widens the layout for the whole title before the dialog first shows.
    void setVisible(bool visible) override;

    // Builds the element from the fields and hands it on through finish().
    virtual void okay() = 0;
    // Hides the dialog first, so the focus can go back to the page, then
    // inserts the pair.
    void finish(const TagPair& pair);
    // The Okay and Cancel buttons, in a row aligned to the right. They are
    // made on first asking, so that they come after the fields in the tab order.
    QBoxLayout* okayCancelRow();
    QPushButton* okayButton();
    QPushButton* cancelButton();

    // Controls named as the dialogs' fields are named.
    QLineEdit* textBox(const QString& name);
    QLabel* fieldLabel(const QString& text, QWidget* buddy);
    QLabel* readout(const QString& name);
    QScrollBar* scrollBar(const QString& name, int min, int max, int value, int smallStep,
                          int largeStep);
    // A button that Enter never presses: Enter is Okay's.
    QPushButton* plainButton(const QString& name, const QString& caption);

private:
    void makeButtons();

    DialogHost& host_;
    bool titleRoom_ = false;
    QPushButton* okay_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
