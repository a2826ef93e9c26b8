#pragma once

#include <QDialog>

// "About Tagloom": the icon, the name, the version and "Okay".
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent);
};
