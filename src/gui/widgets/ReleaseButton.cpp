/*
 * Turns mouse clicks and other activations into pairs of pressedWith and releasedWith. Only the
 * left button reaches QPushButton, whose release handler emits clicked. The flag releasing_ is set
 * around that call so that the clicked slot stays silent and the release is reported once, by the
 * mouse handler.
 */
#include "gui/widgets/ReleaseButton.h"

#include <QAction>
#include <QMouseEvent>

namespace {
int buttonValue(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
}

ReleaseButton::ReleaseButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    // The mouse reports its own press and release; every other click stands
    // for the left button.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (releasing_)
            return;
        emit pressedWith(1);
        emit releasedWith(1);
    });
}

void ReleaseButton::follow(QAction* action)
{
    auto show = [this, action] {
        setEnabled(action->isEnabled());
        // This must come before setChecked(), which has no effect on a button that is not
        // checkable.
        setCheckable(action->isCheckable());
        setChecked(action->isChecked());
    };
    show();
    connect(action, &QAction::changed, this, show);
}

void ReleaseButton::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button();
    if (pressed_ == Qt::LeftButton)
        QPushButton::mousePressEvent(event);
    else
        event->accept();
    if (isEnabled() && buttonValue(pressed_) != 0)
        emit pressedWith(buttonValue(pressed_));
}

void ReleaseButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool over = rect().contains(event->position().toPoint());
    const Qt::MouseButton released = event->button();
    // Worked out before the base call, as slots on clicked run inside it and may disable the
    // button. Only the latest press counts: with left pressed, then right, letting go of left
    // reports nothing.
    const bool ours = released == pressed_ && isEnabled();
    pressed_ = Qt::NoButton;
    if (released == Qt::LeftButton) {
        releasing_ = true;
        QPushButton::mouseReleaseEvent(event);
        releasing_ = false;
    } else {
        event->accept();
    }
    if (ours && over && buttonValue(released) != 0)
        emit releasedWith(buttonValue(released));
}
