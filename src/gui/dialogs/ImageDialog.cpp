/*
 * Collects an image's source, description, alignment, border and spacing into an ImageFields, and
 * passes what buildImage makes of it to finish. The three bars and their readouts share one index
 * throughout: border, horizontal space, vertical space. The Netscape Tags switch belongs to the
 * host; openModal reads it to set up the bars, and okay reads it again for the builder.
 */
#include "gui/dialogs/ImageDialog.h"

#include "core/builders/ImageBuilder.h"
#include "gui/dialogs/DialogHost.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

ImageDialog::ImageDialog(DialogHost& host)
    : ElementDialogBase(host, QStringLiteral("imgsrc"), QStringLiteral("Insert Image"))
{
    fileName_ = textBox(QStringLiteral("Text1"));
    fileName_->setMinimumWidth(220);
    description_ = textBox(QStringLiteral("Text2"));
    auto* browseButton = plainButton(QStringLiteral("Command3"), QStringLiteral("Browse..."));
    files_ = fileDialogFor(this, QStringLiteral("Insert Image..."), pictureFilter());

    // In the order of ImageAlign: "Top", "Middle", "Bottom", "None" above,
    // "Left", "Centre", "Right" below.
    auto* group = new QGroupBox(QStringLiteral("Alignment"), this);
    auto* rows = new QGridLayout(group);
    const char* captions[] = {"Top", "Middle", "Bottom", "None", "Left", "Centre", "Right"};
    for (int i = 0; i < 7; ++i) {
        align_[i] = new QRadioButton(QString::fromLatin1(captions[i]), group);
        align_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Four buttons to a row: Bottom, index 2, lands in row 0, column 2, and Centre, index 5,
        // in row 1, column 1.
        rows->addWidget(align_[i], i / 4, i % 4);
    }
    align_[int(ImageAlign::None)]->setChecked(true);

    // The order must match barLabels below and the indexes read in okay.
    bars_[0] = scrollBar(QStringLiteral("HScroll3"), 0, 20, 1, 1, 2);
    bars_[1] = scrollBar(QStringLiteral("HScroll4"), 0, 50, 0, 1, 5);
    bars_[2] = scrollBar(QStringLiteral("HScroll5"), 0, 50, 0, 1, 5);
    const char* barLabels[] = {"Border", "H Space", "V Space"};

    auto* grid = new QGridLayout(this);
    grid->addWidget(fieldLabel(QStringLiteral("Filename"), fileName_), 0, 0);
    grid->addWidget(fileName_, 0, 1, 1, 2);
    grid->addWidget(browseButton, 0, 3);
    grid->addWidget(fieldLabel(QStringLiteral("Description"), description_), 1, 0);
    grid->addWidget(description_, 1, 1, 1, 2);
    grid->addWidget(group, 2, 0, 1, 4);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = readout(QStringLiteral("panel%1").arg(i + 1));
        // The handler outlives the loop, so it captures this pointer by value and does not depend
        // on i.
        QLabel* panel = panels_[i];
        connect(bars_[i], &QScrollBar::valueChanged, panel,
                [panel](int value) { panel->setText(QString::number(value)); });
        grid->addWidget(fieldLabel(QString::fromLatin1(barLabels[i]), bars_[i]), 3 + i, 0);
        grid->addWidget(bars_[i], 3 + i, 1, 1, 2);
        grid->addWidget(panel, 3 + i, 3);
    }
    grid->addLayout(okayCancelRow(), 6, 0, 1, 4);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(browseButton, &QPushButton::clicked, this, [this] { chooseFileInto(files_, fileName_); });
}

void ImageDialog::setFileName(const QString& name)
{
    fileName_->setText(name);
}

void ImageDialog::openModal()
{
    // Done at each opening, because the switch may have changed since the last one and the
    // readouts otherwise follow only bar movements.
    showNetscapeState(host().netscapeTags());
    // The box is neither cleared nor refilled here, so a name given to setFileName beforehand is
    // still in it.
    fileName_->setFocus();
    exec();
}

void ImageDialog::showNetscapeState(bool on)
{
    // Disabling a bar leaves its value alone. A bar at 5 reads "N/A" while the switch is off and
    // "5" again at the next opening with it on.
    for (int i = 0; i < 3; ++i) {
        bars_[i]->setEnabled(on);
        panels_[i]->setText(on ? QString::number(bars_[i]->value()) : QStringLiteral("N/A"));
    }
}

void ImageDialog::okay()
{
    ImageFields f;
    f.fileName = fileName_->text();
    f.description = description_->text();
    // The index becomes the enum value, so buttons and ImageAlign must keep the same order.
    for (int i = 0; i < 7; ++i) {
        if (align_[i]->isChecked())
            f.align = ImageAlign(i);
    }
    // The bar values are passed on even while they read "N/A"; netscapeTags goes with them to tell
    // the builder how the switch stands.
    f.border = bars_[0]->value();
    f.hspace = bars_[1]->value();
    f.vspace = bars_[2]->value();
    f.netscapeTags = host().netscapeTags();
    finish(buildImage(f));
}
