/*
 * Builds a tool window with two groups, one for the form element and one for an input of a chosen
 * type, and hands the tags made from its widgets to the insert_ callback. A button click reads the
 * widgets into FormFields or InputFields, passes them to the tag builders and gives the result to
 * insert_; the window stays open for the next one. The checked type button drives the rest: its id
 * is the InputType, and each change runs showTypeFields(), which shows the controls that type
 * needs in one shared row.
 */
#include "gui/dialogs/FormBuilder.h"

#include "gui/dialogs/TitleRoom.h"
#include "gui/widgets/Named.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLabel* label(const char* caption, const char* name, QWidget* parent)
{
    return named(new QLabel(QString::fromLatin1(caption), parent), name);
}

QLineEdit* box(const char* name, QWidget* parent)
{
    return named(new QLineEdit(parent), name);
}

// The type buttons in their three rows of four.
struct TypeButton {
    InputType type;
    const char* caption;
    const char* name;
};

// The position in the table gives the place in the grid: entry i goes to row i / 4, column i % 4,
// so Range, at 7, lands in row 1, column 3. The button's id comes from `type`, not from the
// position, so moving an entry changes only where it is shown. The loop in the constructor counts
// to the same 12.
const TypeButton kTypeButtons[12] = {
    {InputType::Text, "Text", "Option13"},      {InputType::Password, "Password", "Option3"},
    {InputType::Textarea, "Textarea", "Option11"}, {InputType::Menu, "Menu", "Option12"},
    {InputType::Radio, "Radio", "Option5"},     {InputType::Checkbox, "Checkbox", "Option4"},
    {InputType::Scribble, "Scribble", "Option7"}, {InputType::Range, "Range", "Option6"},
    {InputType::File, "File", "Option14"},      {InputType::Hidden, "Hidden", "Option8"},
    {InputType::Submit, "Submit", "Option9"},   {InputType::Reset, "Reset", "Option10"},
};

}  // namespace

FormBuilder::FormBuilder(QWidget* parent, Insert insert)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      insert_(std::move(insert))
{
    setObjectName(QStringLiteral("Insertform"));
    setWindowTitle(QStringLiteral("Form Tagloom"));
    // An accepted close also deletes the window, so a pointer kept elsewhere must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Eight digits wide, for the boxes that take short entries.
    const int shortBox = fontMetrics().horizontalAdvance(QStringLiteral("00000000"));

    // Overall Form
    auto* overall = named(new QGroupBox(QStringLiteral("Overall Form"), this), "Frame1");
    post_ = named(new QRadioButton(QStringLiteral("Post"), overall), "Option1");
    auto* get = named(new QRadioButton(QStringLiteral("Get"), overall), "Option2");
    // formFields() asks only this button, so Get is whatever is not Post; one of the two has to be
    // checked from the start.
    post_->setChecked(true);
    auto* methods = new QButtonGroup(this);
    methods->addButton(post_);
    methods->addButton(get);
    action_ = box("Text1", overall);
    auto* form = named(new QPushButton(QStringLiteral("Form"), overall), "Command1");
    auto* overallGrid = new QGridLayout(overall);
    overallGrid->addWidget(label("Method", "method_label", overall), 0, 0);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(post_);
    methodRow->addWidget(get);
    methodRow->addStretch();
    overallGrid->addLayout(methodRow, 0, 1);
    overallGrid->addWidget(label("Action", "action_label", overall), 1, 0);
    overallGrid->addWidget(action_, 1, 1);
    overallGrid->addWidget(form, 1, 2);
    overallGrid->setColumnStretch(1, 1);

    // Input Type
    auto* input = named(new QGroupBox(QStringLiteral("Input Type"), this), "Frame2");
    name_ = box("Text2", input);
    value_ = box("Text4", input);
    auto* fieldsGrid = new QGridLayout;
    fieldsGrid->addWidget(label("Name", "name_label", input), 0, 0);
    fieldsGrid->addWidget(name_, 0, 1);
    fieldsGrid->addWidget(label("Value", "value_label", input), 1, 0);
    fieldsGrid->addWidget(value_, 1, 1);
    fieldsGrid->setColumnStretch(1, 1);

    types_ = new QButtonGroup(this);
    auto* typeGrid = new QGridLayout;
    typeGrid->setHorizontalSpacing(10);
    for (int i = 0; i < 12; ++i) {
        const TypeButton& t = kTypeButtons[i];
        auto* b = named(new QRadioButton(QString::fromLatin1(t.caption), input), t.name);
        // The InputType is the id, which lets inputType() and the idToggled handler cast the id
        // straight back.
        types_->addButton(b, int(t.type));
        typeGrid->addWidget(b, i / 4, i % 4);
    }
    // Done before idToggled is connected: the controls of the extra row do not exist yet, and
    // showTypeFields() would use null pointers. The call at the end of the constructor makes up
    // for it.
    types_->button(int(InputType::Text))->setChecked(true);

    // One shared place: first label, first field, second label, second field.
    widthLabel_ = label("Width", "width_label", input);
    width_ = box("box1", input);
    checkedLabel_ = label("Checked", "checked_label", input);
    // Two boxes under one "Checked" label, so a tick set for checkboxes and one set for radio
    // buttons are kept apart when the type changes.
    checkboxTick_ = named(new QCheckBox(input), "Check_box");
    radioTick_ = named(new QCheckBox(input), "Check_radio");
    minLabel_ = label("Min", "range_min_label", input);
    min_ = box("min_textbox", input);
    maxLabel_ = label("Max", "max_label", input);
    max_ = box("box2", input);
    urlLabel_ = label("URL", "URL_label", input);
    url_ = box("URL_box", input);
    rowsLabel_ = label("Rows", "rows_label", input);
    rows_ = box("Textarea_rows", input);
    colsLabel_ = label("Columns", "cols_label", input);
    cols_ = box("Textarea_cols", input);
    option_ = named(new QPushButton(QStringLiteral("Option"), input), "Command4");
    for (QLineEdit* b : {width_, min_, max_, rows_, cols_})
        b->setFixedWidth(shortBox);

    auto* extra = new QGridLayout;
    // Widgets for different types are stacked in the same cells, which works only because
    // showTypeFields() hides those not in use. The casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(widthLabel_), static_cast<QWidget*>(checkedLabel_),
                       static_cast<QWidget*>(minLabel_), static_cast<QWidget*>(urlLabel_),
                       static_cast<QWidget*>(rowsLabel_)})
        extra->addWidget(w, 0, 0);
    for (QWidget* w : {static_cast<QWidget*>(width_), static_cast<QWidget*>(checkboxTick_),
                       static_cast<QWidget*>(radioTick_), static_cast<QWidget*>(min_),
                       static_cast<QWidget*>(rows_), static_cast<QWidget*>(option_)})
        extra->addWidget(w, 0, 1, Qt::AlignLeft);
    extra->addWidget(maxLabel_, 0, 2);
    extra->addWidget(colsLabel_, 0, 2);
    extra->addWidget(max_, 0, 3, Qt::AlignLeft);
    extra->addWidget(cols_, 0, 3, Qt::AlignLeft);
    // Spans columns 1 to 4, so it reaches into the stretching column and gets the row's free
    // width.
    extra->addWidget(url_, 0, 1, 1, 4);
    extra->setColumnStretch(4, 1);
    // Keep the row's height whichever type shows nothing in it.
    for (QWidget* w : {static_cast<QWidget*>(width_), static_cast<QWidget*>(option_)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    extra->setHorizontalSpacing(8);
    // Hidden labels give up their width, so without a minimum the fields would move sideways from
    // type to type.
    extra->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("Checked")) + 4);
    extra->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("Columns")) + 4);

    input_ = named(new QPushButton(QStringLiteral("Input"), input), "Command3");
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->addLayout(fieldsGrid);
    inputLayout->addWidget(label("Type", "type_label", input));
    inputLayout->addLayout(typeGrid);
    inputLayout->addLayout(extra);
    auto* inputRow = new QHBoxLayout;
    inputRow->addStretch();
    inputRow->addWidget(input_);
    inputLayout->addLayout(inputRow);

    // A change of type toggles two buttons, the old one off and the new one on; only the second
    // may choose the fields.
    connect(types_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            showTypeFields(InputType(id));
    });
    // The fields are read at the moment of the click, not when the handler is connected. insert_
    // must hold a callable: calling an empty std::function throws.
    connect(form, &QPushButton::clicked, this, [this] { insert_(buildFormTags(formFields())); });
    connect(input_, &QPushButton::clicked, this,
            [this] { insert_(buildInputTags(inputFields())); });
    connect(option_, &QPushButton::clicked, this, [this] { insert_(optionTags()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(overall);
    layout->addWidget(input);

    // Until this runs, no control of the extra row is hidden, and they would overlap in their
    // cells. It comes before the size is fixed, so the size is worked out in this state.
    showTypeFields(InputType::Text);
    setFixedSize(sizeWithTitleRoom(this));
}

InputType FormBuilder::inputType() const
{
    // checkedId() is -1 when no button is checked, which is no InputType; the constructor's
    // initial Text and the exclusive group rule that out.
    return InputType(types_->checkedId());
}

FormFields FormBuilder::formFields() const
{
    return {post_->isChecked(), action_->text()};
}

InputFields FormBuilder::inputFields() const
{
    // Reads every box whatever the type, hidden ones included, so a width typed for one type is
    // still passed along after a switch to another. The texts go on as typed, with no check that
    // they are numbers.
    InputFields f;
    f.type = inputType();
    f.name = name_->text();
    f.value = value_->text();
    f.width = width_->text();
    f.url = url_->text();
    f.min = min_->text();
    f.max = max_->text();
    f.rows = rows_->text();
    f.columns = cols_->text();
    f.checkboxTicked = checkboxTick_->isChecked();
    f.radioTicked = radioTick_->isChecked();
    return f;
}

void FormBuilder::showTypeFields(InputType type)
{
    // typeFields() decides what a type needs and this only applies it. Nothing is cleared, so text
    // in a hidden box, or in a disabled Value box, is back when its type is chosen again.
    const TypeFieldSet s = typeFields(type);
    widthLabel_->setVisible(s.width);
    width_->setVisible(s.width);
    checkedLabel_->setVisible(s.checkboxTick || s.radioTick);
    checkboxTick_->setVisible(s.checkboxTick);
    radioTick_->setVisible(s.radioTick);
    minLabel_->setVisible(s.range);
    min_->setVisible(s.range);
    maxLabel_->setVisible(s.range);
    max_->setVisible(s.range);
    urlLabel_->setVisible(s.url);
    url_->setVisible(s.url);
    rowsLabel_->setVisible(s.textareaSize);
    rows_->setVisible(s.textareaSize);
    colsLabel_->setVisible(s.textareaSize);
    cols_->setVisible(s.textareaSize);
    option_->setVisible(s.optionButton);
    value_->setEnabled(s.valueEnabled);
    input_->setText(s.mainCaption);
}

void FormBuilder::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Read only after the base class has handled the event, as a close that was refused must not
    // count.
    closed_ = event->isAccepted();
}
