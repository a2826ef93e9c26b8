#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: the help contents shipped with the program (tglm.html).
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);

    // Shows the contents page and brings the window to the front.
    void showContents();
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};
