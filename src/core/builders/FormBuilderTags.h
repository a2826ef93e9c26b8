#pragma once

#include "core/settings/TagOptions.h"

#include <QString>

// The form builder's twelve input types.
enum class InputType {
    Text,
    Password,
    Textarea,
    Menu,
    Radio,
    Checkbox,
    Scribble,
    Range,
    File,
    Hidden,
    Submit,
    Reset,
};

// The "Overall Form" frame.
struct FormFields {
    bool post = true;  // "Post", else "Get"
    QString action;
};

// The "Input Type" frame. Every extra field keeps its text whichever type is
// chosen; the builder reads only those of the chosen type.
struct InputFields {
    InputType type = InputType::Text;
    QString name;
    QString value;
    QString width;    // Text and Password share it
    QString url;      // Scribble
    QString min;      // Range
    QString max;      // Range
    QString rows;     // Textarea
    QString columns;  // Textarea
    bool checkboxTicked = false;
    bool radioTicked = false;
};

// What the extra row and the buttons show for a type.
struct TypeFieldSet {
    bool width = false;         // "Width"
    bool checkboxTick = false;  // "Checked" for Checkbox
    bool radioTick = false;     // "Checked" for Radio, a tick of its own
    bool range = false;         // "Min" and "Max"
    bool url = false;           // "URL"
    bool textareaSize = false;  // "Rows" and "Columns"
    bool optionButton = false;  // "Option"
    bool valueEnabled = true;
    QString mainCaption = QStringLiteral("Input");
    friend bool operator==(const TypeFieldSet&, const TypeFieldSet&) = default;
};

TypeFieldSet typeFields(InputType type);

// "text", "password", ...; empty for Textarea and Menu, which are elements
// of their own.
QString typeWord(InputType type);

// "<Form Method=post|get" with the action when there is one, "</Form>".
TagPair buildFormTags(const FormFields& fields);
// "<Input type=...", "<Textarea" or "<Select" with the chosen type's fields.
// Field texts are written by attributeValue().
TagPair buildInputTags(const InputFields& fields);
// A lone "<Option>".
TagPair optionTags();
