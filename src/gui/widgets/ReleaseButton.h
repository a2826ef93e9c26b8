#pragma once

#include <QPushButton>

class QAction;

// A push button that also reports which mouse button was released over it
// after being pressed on it: 1 left, 2 right, 4 middle. Pressed without a
// mouse (Space, click(), an assistive tool's press), it reports a press and a
// release of the left button.
class ReleaseButton : public QPushButton {
    Q_OBJECT
public:
    ReleaseButton(const QString& name, const QString& caption, QWidget* parent);

    // Shows the enabled and check state of `action` from now on; the caption
    // stays the button's own. What a press runs is the caller's to connect.
    void follow(QAction* action);

signals:
    void pressedWith(int button);
    void releasedWith(int button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::MouseButton pressed_ = Qt::NoButton;
    bool releasing_ = false;  // the click under way comes from the mouse
};
