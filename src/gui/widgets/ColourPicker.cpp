/*
 * Mixes a colour from three bars and hands it on as text. A bar's change runs through showValue(),
 * which writes that bar's label and then repaints the sample. Both the sample and the text sent by
 * okay() are read back from the labels, so the labels hold the result, not the bars. Okay hides
 * the dialog and leaves it alive, while an accepted close event announces the end and schedules
 * deletion.
 */
#include "gui/widgets/ColourPicker.h"

#include "gui/widgets/ValueBar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

ColourPicker::ColourPicker(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("selectcolour"));
    setWindowTitle(QStringLiteral("Select colour"));
    setModal(false);

    heading_ = new QLabel(QStringLiteral("Select background colour"), this);
    heading_->setObjectName(QStringLiteral("Label1"));

    sample_ = new QLabel(this);
    sample_->setObjectName(QStringLiteral("SSPanel1"));
    sample_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sample_->setLineWidth(2);
    sample_->setAutoFillBackground(true);
    sample_->setMinimumHeight(40);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    const char* captions[3] = {"Red", "Green", "Blue"};
    const char* captionNames[3] = {"redlabel", "greenlabel", "bluelabel"};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(captions[i]), this);
        caption->setObjectName(QString::fromLatin1(captionNames[i]));
        auto* bar = new ValueBar(0, 255, 0, 1, 1, this);
        bar->setObjectName(QStringLiteral("HScroll%1").arg(i + 1));
        bar->setMinimumWidth(200);
        caption->setBuddy(bar);
        // Has to match the bar's starting value of 0: setting a bar to the value it already has
        // emits no valueChanged, so nothing would correct the label.
        auto* value = new QLabel(QStringLiteral("00"), this);
        value->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        value->setAlignment(Qt::AlignCenter);
        // A fixed width with room for two wide letters keeps the row still while the digits
        // change.
        value->setFixedWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10);
        bars_[i] = bar;
        values_[i] = value;
        grid->addWidget(caption, i, 0);
        grid->addWidget(bar, i, 1);
        grid->addWidget(value, i, 2);
        // The row number is captured by value, so each bar keeps writing to its own label after
        // the loop ends.
        connect(bar, &QScrollBar::valueChanged, this, [this, i](int v) { showValue(i, v); });
    }

    auto* okay = new QPushButton(QStringLiteral("Okay"), this);
    okay->setObjectName(QStringLiteral("Command1"));
    okay->setDefault(true);
    okay->setAutoDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    connect(okay, &QPushButton::clicked, this, &ColourPicker::okay);
    // Esc comes through reject() as well.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(sample_);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // No bar has reported a change yet, so the sample takes its first colour from the labels here.
    updateColourSample();
    setFixedSize(sizeHint());
}

void ColourPicker::setHeading(const QString& text)
{
    heading_->setText(text);
}

void ColourPicker::setColour(const ColourValues& colour)
{
    // The labels and the sample follow through valueChanged, one bar at a time. The bar's range
    // clamps a value outside 0 to 255, so a label never needs more than two digits.
    bars_[0]->setValue(colour.red);
    bars_[1]->setValue(colour.green);
    bars_[2]->setValue(colour.blue);
}

QString ColourPicker::colourText() const
{
    // Red 18, green 52 and blue 86 give "123456".
    return values_[0]->text() + values_[1]->text() + values_[2]->text();
}

void ColourPicker::showValue(int index, int value)
{
    values_[index]->setText(hexPair(value));
    updateColourSample();
}

void ColourPicker::updateColourSample()
{
    // The sample follows the labels, as the joined text will.
    const ColourValues c = splitColourText(colourText());
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::Window, QColor(c.red, c.green, c.blue));
    sample_->setPalette(palette);
}

void ColourPicker::okay()
{
    // The text is taken first and the window hidden before the signal, so receivers run with the
    // dialog already off the screen.
    const QString text = colourText();
    hide();
    emit chosen(target_, text);
}

void ColourPicker::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // The base class ignores the event if the dialog is still visible after its reject(), and then
    // the dialog must live on. Deletion waits for the event loop, so slots on discarded() can
    // still use the object.
    if (event->isAccepted()) {
        emit discarded();
        deleteLater();
    }
}
