#pragma once

#include "core/settings/Settings.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class DialogHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;

// "Preferences": the editor font, the keys and the three tag settings. Choices go
// straight into the settings in memory; Okay saves and reads the file back
// (which applies the font), Cancel puts back the values the dialog opened
// with. Created once; its buttons only hide it.
class PrefsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrefsDialog(DialogHost& host);

    // Shows the stored values and runs the dialog modally.
    void run();

    void reject() override;

private:
    void fillFontList();
    void showStoredValues();
    // The font list's entry of that name, -1 when there is none.
    int fontIndex(const QString& name) const;
    void okay();
    void setSampleFamily(const QString& name);
    void setSampleSize(double size);
    void setSampleBold(bool bold);

    DialogHost& host_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* fonts_ = nullptr;
    std::array<QRadioButton*, 3> sizes_{};
    QCheckBox* bold_ = nullptr;
    QLabel* sample_ = nullptr;
    QLabel* runningFrom_ = nullptr;
    std::array<QRadioButton*, 3> tagCase_{};
    std::array<QRadioButton*, 2> placement_{};
    std::array<QRadioButton*, 2> centre_{};
    std::array<QRadioButton*, 2> keys_{};

    // What the dialog may change, as it was when the dialog opened.
    struct Stored {
        std::optional<QString> fontName;
        std::optional<double> fontSize;
        std::optional<double> fontBold;
        TagOptions options;
        KeyScheme keys = KeyScheme::AsDesigned;
    };
    Stored stored_;
};
