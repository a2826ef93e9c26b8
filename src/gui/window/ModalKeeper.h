#pragma once

#include <QObject>

// Keeps a modal dialog and the window it belongs to on screen. Some window
// managers draw a minimise box on a dialog whatever it asks for, and take the
// window it belongs to along when it is used; with nothing left on screen,
// the question could never be answered. A modal dialog minimised that way
// comes straight back, with its owner.
class ModalKeeper : public QObject {
public:
    explicit ModalKeeper(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
