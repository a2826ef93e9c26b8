#pragma once

#include "core/screen/Prompts.h"

class QFileDialog;
class QWidget;

// Message boxes and the one file dialog shared by Open and Save as.
class GuiPrompts : public Prompts {
public:
    explicit GuiPrompts(QWidget* parent);

    bool confirm(const QString& caption, const QString& text,
                 Default byDefault = Default::Ok) override;
    Answer yesNoCancel(const QString& caption, const QString& text) override;
    std::optional<QString> openFileName() override;
    std::optional<QString> saveFileName() override;

    // The dialog shared by Open and Save as, made on first use.
    QFileDialog* fileDialog();

private:
    std::optional<QString> runDialog(bool open);

    QWidget* parent_;
    QFileDialog* dialog_ = nullptr;
};
