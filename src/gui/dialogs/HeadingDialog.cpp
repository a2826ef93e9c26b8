/*
 * Gathers level, image, alignment and word wrap into a HeadingFields, and passes what buildHeading
 * makes of it to finish. The same dialog object serves openModeless and openModal, and its
 * visibility decides whether it is shown or just raised. Neither opener resets the other controls,
 * so choices made earlier are still there.
 */
#include "gui/dialogs/HeadingDialog.h"

#include "core/builders/HeadingBuilder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

HeadingDialog::HeadingDialog(DialogHost& host)
    : ElementDialogBase(host, QStringLiteral("heading"), QStringLiteral("Heading"))
{
    size_ = scrollBar(QStringLiteral("HScroll1"), 1, 6, 1, 1, 1);
    sizePanel_ = readout(QStringLiteral("SSPanel1"));
    sizePanel_->setText(QStringLiteral("1"));
    // The signal comes only when the value changes, so the first text is set by hand above.
    connect(size_, &QScrollBar::valueChanged, sizePanel_,
            [this](int value) { sizePanel_->setText(QString::number(value)); });
    image_ = textBox(QStringLiteral("Text1"));
    auto* browseButton = plainButton(QStringLiteral("Command3"), QStringLiteral("Browse..."));
    files_ = fileDialogFor(this, QStringLiteral("Insert Image..."), pictureFilter());

    // The array's indexes follow HeadingAlign; on screen "Left", "Centre",
    // "Right" above and "Justify", "None" below.
    auto* group = new QGroupBox(QStringLiteral("Alignment"), this);
    auto* rows = new QGridLayout(group);
    const char* captions[] = {"Left", "Justify", "Centre", "None", "Right"};
    // Here x is the grid row and y the column: Justify, index 1, has {1, 0} and stands in row 1,
    // column 0, under Left.
    const QPoint cells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}};
    for (int i = 0; i < 5; ++i) {
        // Radio buttons with the same parent exclude one another, so okay finds one checked.
        align_[i] = new QRadioButton(QString::fromLatin1(captions[i]), group);
        align_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        rows->addWidget(align_[i], cells[i].x(), cells[i].y());
    }
    align_[int(HeadingAlign::None)]->setChecked(true);

    wordWrap_ = new QCheckBox(QStringLiteral("Word wrap"), this);
    wordWrap_->setObjectName(QStringLiteral("Check1"));
    // The box stands to the right of its caption.
    wordWrap_->setLayoutDirection(Qt::RightToLeft);
    wordWrap_->setChecked(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fieldLabel(QStringLiteral("Heading size"), size_), 0, 0);
    grid->addWidget(size_, 0, 1);
    grid->addWidget(sizePanel_, 0, 2);
    grid->addWidget(fieldLabel(QStringLiteral("Image filename"), image_), 1, 0);
    grid->addWidget(image_, 1, 1);
    grid->addWidget(browseButton, 1, 2);
    grid->addWidget(group, 2, 0, 1, 3);
    // Without AlignAbsolute, the check box's right-to-left direction would mirror AlignLeft and
    // push it to the right edge.
    grid->addWidget(wordWrap_, 3, 0, 1, 2, Qt::AlignAbsolute | Qt::AlignLeft);
    grid->addLayout(okayCancelRow(), 4, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(browseButton, &QPushButton::clicked, this, [this] { chooseFileInto(files_, image_); });
}

void HeadingDialog::toFront()
{
    raise();
    activateWindow();
}

void HeadingDialog::openModeless()
{
    if (!isVisible()) {
        size_->setFocus();
        show();
    }
    toFront();
}

void HeadingDialog::openModal(int size)
{
    // Set before the visibility test, so an already open dialog takes the new level too. A size of
    // 3 moves the bar, and its signal turns the readout to "3".
    size_->setValue(size);
    // An open modeless dialog must not be run again with exec, which would start a nested event
    // loop on it. This path returns at once; the other one returns when the dialog closes.
    if (isVisible()) {
        toFront();
        return;
    }
    size_->setFocus();
    exec();
}

void HeadingDialog::okay()
{
    HeadingFields f;
    f.size = size_->value();
    f.image = image_->text();
    // The button's index is cast straight to the enum, so the captions must stay in enum order:
    // with Centre checked, i is 2 and the result is HeadingAlign(2).
    for (int i = 0; i < 5; ++i) {
        if (align_[i]->isChecked())
            f.align = HeadingAlign(i);
    }
    f.wordWrap = wordWrap_->isChecked();
    finish(buildHeading(f));
}
