#pragma once

#include "core/screen/Prompts.h"

#include <QList>
#include <QStringList>

// Answers the program's questions from a script and records what was asked.
class ScriptedPrompts : public Prompts {
public:
    bool confirm(const QString& caption, const QString& text,
                 Default byDefault = Default::Ok) override
    {
        defaults.append(byDefault);
        asked.append(caption + QLatin1String(": ") + text);
        return confirmAnswers.isEmpty() ? false : confirmAnswers.takeFirst();
    }
    Answer yesNoCancel(const QString& caption, const QString&) override
    {
        asked.append(caption);
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    std::optional<QString> openFileName() override { return next(QStringLiteral("open")); }
    std::optional<QString> saveFileName() override { return next(QStringLiteral("save")); }

    QList<bool> confirmAnswers;        // OK or Cancel, in order
    QList<Default> defaults;           // each OK/Cancel question's default button
    QList<Answer> answers;             // in order
    QList<std::optional<QString>> fileAnswers;  // a name, or nullopt for Cancel
    QStringList asked;                 // every question and dialog, in order

private:
    std::optional<QString> next(const QString& kind)
    {
        asked.append(kind + QLatin1String(" dialog"));
        return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.takeFirst();
    }
};
