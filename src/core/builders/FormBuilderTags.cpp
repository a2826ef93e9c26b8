/*
 * Builds the form tags from field values and tells which fields belong to an input type.
 * typeFields() and typeWord() hold the rules per type; buildInputTags() consults both and adds the
 * attributes in a fixed order to one growing left tag. An empty text field leaves its attribute
 * out, through addAttribute().
 */
#include "core/builders/FormBuilderTags.h"

#include "core/builders/AttributeValue.h"

TypeFieldSet typeFields(InputType type)
{
    // Starts from TypeFieldSet's defaults, so a case states only where its type differs; Hidden,
    // for example, comes back unchanged with the value enabled.
    TypeFieldSet s;
    switch (type) {
    case InputType::Text:
    case InputType::Password:
        s.width = true;
        break;
    case InputType::Checkbox:
        s.checkboxTick = true;
        break;
    case InputType::Radio:
        s.radioTick = true;
        break;
    case InputType::Range:
        s.range = true;
        break;
    case InputType::Scribble:
        s.url = true;
        break;
    case InputType::Textarea:
        // buildInputTags() reads this flag as well, so a value typed under another type stays out
        // of the tag.
        s.valueEnabled = false;
        s.textareaSize = true;
        break;
    case InputType::Menu:
        s.valueEnabled = false;
        s.mainCaption = QStringLiteral("Select");
        s.optionButton = true;
        break;
    case InputType::File:
    case InputType::Hidden:
    case InputType::Submit:
    case InputType::Reset:
        break;
    }
    return s;
}

QString typeWord(InputType type)
{
    switch (type) {
    case InputType::Text: return QStringLiteral("text");
    case InputType::Password: return QStringLiteral("password");
    case InputType::Checkbox: return QStringLiteral("checkbox");
    case InputType::Radio: return QStringLiteral("radio");
    case InputType::Range: return QStringLiteral("range");
    case InputType::Scribble: return QStringLiteral("scribble");
    case InputType::Hidden: return QStringLiteral("hidden");
    case InputType::File: return QStringLiteral("file");
    case InputType::Submit: return QStringLiteral("submit");
    case InputType::Reset: return QStringLiteral("reset");
    // These two are element names in buildInputTags(), which asks for no type word then.
    case InputType::Textarea:
    case InputType::Menu: break;
    }
    return QString();
}

TagPair buildFormTags(const FormFields& f)
{
    QString left = QStringLiteral("<Form Method=");
    left += f.post ? QStringLiteral("post") : QStringLiteral("get");
    if (!f.action.isEmpty())
        left += QStringLiteral(" action=") + attributeValue(f.action);
    left += QLatin1Char('>');
    return {left, QStringLiteral("</Form>")};
}

namespace {

// `attribute` brings its own leading blank and equals sign, so the tag needs no separator added
// here.
void addAttribute(QString& tag, const char* attribute, const QString& text)
{
    if (!text.isEmpty())
        tag += QLatin1String(attribute) + attributeValue(text);
}

}  // namespace

TagPair buildInputTags(const InputFields& f)
{
    const InputType t = f.type;
    TagPair tags;
    if (t == InputType::Textarea) {
        tags = {QStringLiteral("<Textarea"), QStringLiteral("</Textarea>")};
    } else if (t == InputType::Menu) {
        tags = {QStringLiteral("<Select"), QStringLiteral("</Select>")};
    } else {
        // The right tag stays empty here, as an input element has no closing tag.
        tags.left = QStringLiteral("<Input type=") + typeWord(t);
    }
    // A reference, so the additions below land in the pair that is returned.
    QString& left = tags.left;
    addAttribute(left, " name=", f.name);
    if (typeFields(t).valueEnabled)
        addAttribute(left, " value=", f.value);
    if (t == InputType::Text || t == InputType::Password)
        addAttribute(left, " width=", f.width);
    if (t == InputType::Scribble)
        addAttribute(left, " src=", f.url);
    // The type is tested along with its tick because a tick set under another type stays in the
    // fields.
    if ((t == InputType::Checkbox && f.checkboxTicked) || (t == InputType::Radio && f.radioTicked))
        left += QStringLiteral(" checked=true");
    if (t == InputType::Range) {
        addAttribute(left, " min=", f.min);
        addAttribute(left, " max=", f.max);
    }
    if (t == InputType::Textarea) {
        addAttribute(left, " rows=", f.rows);
        addAttribute(left, " cols=", f.columns);
    }
    left += QLatin1Char('>');
    return tags;
}

TagPair optionTags()
{
    return {QStringLiteral("<Option>"), QString()};
}
