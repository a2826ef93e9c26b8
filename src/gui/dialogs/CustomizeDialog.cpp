/*
 * Edits the custom tags straight in the live settings, with one set of boxes that shows a single
 * entry at a time. run() first copies all the entries, then loads the boxes; each move of the bar
 * stores the boxes into the old entry and loads the new one. Okay stores the last entry shown,
 * saves and refreshes the captions, while reject() puts the copy back. shown_ links the parts: it
 * must name the entry whose text is in the boxes whenever they are stored or loaded.
 */
#include "gui/dialogs/CustomizeDialog.h"

#include "core/settings/CustomTags.h"
#include "core/settings/SettingsStore.h"
#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/TitleRoom.h"
#include "gui/widgets/ValueBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>

namespace {

// Hands the widget back with its own type, so that making, naming and assigning it fit in one
// expression.
template <typename W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

QPlainTextEdit* tagBox(const QString& name, QWidget* parent)
{
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, as everywhere else in the dialog.
    box->setTabChangesFocus(true);
    const QFontMetrics m(box->font());
    // Room for about 44 letters x across and four lines down, with 12 pixels over for the frame
    // and margins.
    box->setFixedSize(m.horizontalAdvance(QLatin1Char('x')) * 44, m.lineSpacing() * 4 + 12);
    return box;
}

// toPlainText() would turn non-breaking spaces into blanks; block breaks are
// U+2029 in the document and '\n' in a tag.
QString boxText(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

}  // namespace

CustomizeDialog::CustomizeDialog(DialogHost& host, std::function<void()> refreshCaptions)
    : QDialog(&host.hostWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      host_(host),
      refreshCaptions_(std::move(refreshCaptions))
{
    setObjectName(QStringLiteral("customform"));
    setWindowTitle(QStringLiteral("Customize"));
    setSizeGripEnabled(false);

    number_ = named(new ValueBar(1, kCustomTagCount, 1, 1, 1, this), QStringLiteral("HScroll1"));
    number_->setMinimumWidth(160);
    // Starts at "1" to agree with the bar's start value and shown_; the bar signals only changes,
    // so nothing would set it at the beginning.
    panel_ = named(new QLabel(QStringLiteral("1"), this), QStringLiteral("SSPanel1"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00")) + 20);
    caption_ = named(new QLineEdit(this), QStringLiteral("Text1"));
    left_ = tagBox(QStringLiteral("Text2"), this);
    right_ = tagBox(QStringLiteral("Text3"), this);

    auto* okayButton =
        named(new QPushButton(QStringLiteral("Okay"), this), QStringLiteral("Command1"));
    okayButton->setDefault(true);
    auto* cancelButton =
        named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"));
    cancelButton->setAutoDefault(false);  // Enter is Okay's

    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number_, 1);
    numberRow->addWidget(panel_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(QStringLiteral("Menu Number"), number_), 0, 0);
    grid->addLayout(numberRow, 0, 1);
    grid->addWidget(label(QStringLiteral("Caption"), caption_), 1, 0);
    grid->addWidget(caption_, 1, 1);
    grid->addWidget(label(QStringLiteral("Left (or only) tag"), left_), 2, 0, Qt::AlignTop);
    grid->addWidget(left_, 2, 1);
    grid->addWidget(label(QStringLiteral("Right tag"), right_), 3, 0, Qt::AlignTop);
    grid->addWidget(right_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okayButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // Connected after the bar has its start value, so numberChanged() first runs on a real move,
    // when there is an entry to store.
    connect(number_, &QScrollBar::valueChanged, this, &CustomizeDialog::numberChanged);
    connect(okayButton, &QPushButton::clicked, this, &CustomizeDialog::okay);
    connect(cancelButton, &QPushButton::clicked, this, &CustomizeDialog::reject);
    setFixedSize(sizeWithTitleRoom(this));
}

// Returns a reference into the settings themselves, so writing to it changes the tag at once. Tag
// 1 is at index 0 and tag 12 at index 11; the bar's range keeps the number from falling below 1.
CustomTag& CustomizeDialog::entry(int number)
{
    return host_.settings().values().customTags[std::size_t(number - 1)];
}

// Leaves all three values set, even if empty: an entry that had no caption holds an empty one
// after it has been shown and stored. Only the copy restored by reject() brings the unset state
// back.
void CustomizeDialog::storeBoxes()
{
    CustomTag& tag = entry(shown_);
    tag.caption = caption_->text();
    tag.leftTag = boxText(left_);
    tag.rightTag = boxText(right_);
}

void CustomizeDialog::loadBoxes()
{
    const CustomTag& tag = entry(shown_);
    caption_->setText(tag.caption.value_or(QString()));
    left_->setPlainText(tag.leftTag.value_or(QString()));
    right_->setPlainText(tag.rightTag.value_or(QString()));
}

// The order matters. Going from 3 to 5, the boxes are stored while shown_ is still 3, then shown_
// becomes 5 and entry 5 is loaded. Were shown_ changed first, the text of entry 3 would overwrite
// entry 5.
void CustomizeDialog::numberChanged(int number)
{
    storeBoxes();
    shown_ = number;
    panel_->setText(QString::number(number));
    loadBoxes();
}

void CustomizeDialog::run()
{
    // Taken anew at each opening and before any edit, since reject() restores exactly this copy.
    // Edits confirmed by an earlier Okay are therefore part of it.
    stored_ = host_.settings().values().customTags;
    loadBoxes();
    caption_->setFocus();
    exec();
    // Not every window system gives the keyboard back to the window below.
    host_.hostWindow().activateWindow();
}

// The entry on screen has not been stored by a bar move yet, so it has to go into the settings
// before they are saved. The captions are refreshed last, from the stored values.
void CustomizeDialog::okay()
{
    storeBoxes();
    host_.saveSettings();
    accept();
    refreshCaptions_();
}

// Overridden so that Esc, which QDialog sends here, undoes the edits just as the Cancel button
// does.
void CustomizeDialog::reject()
{
    // Memory, not the file: the file may not hold what this run stored. The
    // captions only change with Okay.
    host_.settings().values().customTags = stored_;
    QDialog::reject();
}
