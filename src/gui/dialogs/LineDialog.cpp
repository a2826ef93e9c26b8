/*
 * Collects the settings of a rule into a LineFields and passes what buildLine makes of them to
 * finish. openModal reads the host's Netscape Tags switch and enables or greys out everything but
 * the image controls to match; okay reads the switch again for the builder. The readouts are
 * written from two places, the bars' change handlers and showNetscapeState, which must agree on
 * the format.
 */
#include "gui/dialogs/LineDialog.h"

#include "core/builders/LineBuilder.h"
#include "gui/dialogs/DialogHost.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// Shared by the width bar's handler and showNetscapeState, so both write a width of 75 as "75%".
QString percent(int width)
{
    return QString::number(width) + QLatin1Char('%');
}
}

LineDialog::LineDialog(DialogHost& host)
    : ElementDialogBase(host, QStringLiteral("insertline"), QStringLiteral("Insert Line"))
{
    image_ = textBox(QStringLiteral("Text1"));
    image_->setMinimumWidth(180);
    auto* browseButton = plainButton(QStringLiteral("Command3"), QStringLiteral("Browse..."));
    files_ = fileDialogFor(this, QStringLiteral("Insert Image..."), pictureFilter());

    shading_ = new QCheckBox(this);
    shading_->setObjectName(QStringLiteral("Check1"));
    shading_->setChecked(true);

    // In the order of LineAlign.
    auto* group = new QGroupBox(QStringLiteral("Alignment"), this);
    auto* row = new QHBoxLayout(group);
    const char* captions[] = {"Left", "Middle", "Right"};
    for (int i = 0; i < 3; ++i) {
        // The common parent makes the buttons exclusive, so checking one unchecks the others.
        align_[i] = new QRadioButton(QString::fromLatin1(captions[i]), group);
        align_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        row->addWidget(align_[i]);
    }
    align_[int(LineAlign::Middle)]->setChecked(true);

    size_ = scrollBar(QStringLiteral("HScroll1"), 1, 10, 2, 1, 1);
    width_ = scrollBar(QStringLiteral("HScroll2"), 1, 100, 100, 1, 5);
    sizePanel_ = readout(QStringLiteral("panel1"));
    widthPanel_ = readout(QStringLiteral("Panel2"));
    // These handlers run only when a bar moves. The text seen at opening comes from
    // showNetscapeState, so the dialog has to be shown through openModal.
    connect(size_, &QScrollBar::valueChanged, sizePanel_,
            [this](int value) { sizePanel_->setText(QString::number(value)); });
    connect(width_, &QScrollBar::valueChanged, widthPanel_,
            [this](int value) { widthPanel_->setText(percent(value)); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(fieldLabel(QStringLiteral("Image (Optional)"), image_), 0, 0);
    grid->addWidget(image_, 0, 1);
    grid->addWidget(browseButton, 0, 2);
    auto* shadingRow = new QHBoxLayout;
    shadingRow->addWidget(fieldLabel(QStringLiteral("Shading"), shading_));
    shadingRow->addWidget(shading_);
    shadingRow->addStretch(1);
    grid->addLayout(shadingRow, 1, 0, 1, 3);
    grid->addWidget(group, 2, 0, 1, 3);
    grid->addWidget(fieldLabel(QStringLiteral("Size"), size_), 3, 0);
    grid->addWidget(size_, 3, 1);
    grid->addWidget(sizePanel_, 3, 2);
    grid->addWidget(fieldLabel(QStringLiteral("Width"), width_), 4, 0);
    grid->addWidget(width_, 4, 1);
    grid->addWidget(widthPanel_, 4, 2);
    grid->addLayout(okayCancelRow(), 5, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(browseButton, &QPushButton::clicked, this, [this] { chooseFileInto(files_, image_); });
}

void LineDialog::openModal()
{
    // Has to come before exec, which does not return until the dialog is closed.
    showNetscapeState(host().netscapeTags());
    image_->setFocus();
    exec();
}

void LineDialog::showNetscapeState(bool on)
{
    // The image box and Browse are left out on purpose of this switch and stay usable in both
    // states.
    shading_->setEnabled(on);
    // The buttons are disabled one by one, which keeps the checked one checked for when the switch
    // is on again.
    for (QRadioButton* b : align_)
        b->setEnabled(on);
    size_->setEnabled(on);
    width_->setEnabled(on);
    const QString na = QStringLiteral("N/A");
    // With the bars at 3 and 80 the readouts show "3" and "80%" when on, and "N/A" twice when off;
    // the bars keep their values either way.
    sizePanel_->setText(on ? QString::number(size_->value()) : na);
    widthPanel_->setText(on ? percent(width_->value()) : na);
}

void LineDialog::okay()
{
    LineFields f;
    f.image = image_->text();
    f.shading = shading_->isChecked();
    // The index is cast to the enum, so Right, the third button, gives LineAlign(2). Reordering
    // the captions alone would change what each button means.
    for (int i = 0; i < 3; ++i) {
        if (align_[i]->isChecked())
            f.align = LineAlign(i);
    }
    // Read whether or not the controls are enabled; the netscapeTags flag travels with the values,
    // so the builder gets both.
    f.size = size_->value();
    f.width = width_->value();
    f.netscapeTags = host().netscapeTags();
    finish(buildLine(f));
}
