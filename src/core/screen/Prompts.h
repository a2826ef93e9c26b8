#pragma once

#include <QString>

#include <optional>

// The questions the program asks the person at the screen.
class Prompts {
public:
    virtual ~Prompts() = default;
    // An OK/Cancel question with the question icon; true for OK. Enter
    // answers with the default button.
    enum class Default { Ok, Cancel };
    virtual bool confirm(const QString& caption, const QString& text,
                         Default byDefault = Default::Ok) = 0;
    // A Yes/No/Cancel question without an icon, Yes the default; a box
    // closed is Cancel.
    enum class Answer { Yes, No, Cancel };
    virtual Answer yesNoCancel(const QString& caption, const QString& text) = 0;
    // The shared file dialog; nullopt when it is cancelled.
    virtual std::optional<QString> openFileName() = 0;
    virtual std::optional<QString> saveFileName() = 0;
};
