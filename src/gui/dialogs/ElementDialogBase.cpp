/*
 * Supplies the frame, the buttons and the field controls from which the element dialogs are put
 * together. A derived dialog fills a grid with the controls made here and adds okayCancelRow(); a
 * click on Okay then calls its own okay(), which is meant to end in finish(). Every accept or
 * reject passes through done(), which gives the keyboard back to the host window. The first
 * showing adjusts the width, so the grid should be complete by then.
 */
#include "gui/dialogs/ElementDialogBase.h"

#include "gui/dialogs/DialogHost.h"
#include "gui/dialogs/TitleRoom.h"
#include "gui/widgets/ValueBar.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ElementDialogBase::ElementDialogBase(DialogHost& host, const QString& name,
                                     const QString& caption)
    : QDialog(&host.hostWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      host_(host)
{
    setObjectName(name);
    setWindowTitle(caption);
    setSizeGripEnabled(false);
}

// Makes both buttons together, whichever is asked for first, and Okay before Cancel to set their
// tab order. Later calls return at once, so the accessors keep giving the same two.
void ElementDialogBase::makeButtons()
{
    if (okay_)
        return;
    okay_ = new QPushButton(QStringLiteral("Okay"), this);
    okay_->setObjectName(QStringLiteral("Command1"));
    okay_->setDefault(true);
    cancel_ = plainButton(QStringLiteral("Command2"), QStringLiteral("Cancel"));
    // okay() is virtual, so the click reaches the derived dialog's version.
    connect(okay_, &QPushButton::clicked, this, [this] { okay(); });
    // Esc lands in reject() as well.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void ElementDialogBase::done(int result)
{
    QDialog::done(result);
    // Not every window system gives the keyboard back to the window below.
    host_.hostWindow().activateWindow();
}

void ElementDialogBase::setVisible(bool visible)
{
    // Each dialog's grid fixes its size; a row of no height below the rest
    // holds it as wide as its title needs.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // The flag lets the spacer in only once; without it each new showing would add another row.
    if (visible && grid && !titleRoom_) {
        titleRoom_ = true;
        const QMargins margins = grid->contentsMargins();
        // The margins are taken off because the layout adds them again: a title needing 300 pixels
        // with margins of 9 on each side gives a spacer of 282.
        const int width = titleRoomWidth(this) - margins.left() - margins.right();
        // rowCount() is the first row after the last one used, and the spacer spans all columns so
        // that no single column is stretched to the full width.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    QDialog::setVisible(visible);
}

QPushButton* ElementDialogBase::okayButton()
{
    makeButtons();
    return okay_;
}

QPushButton* ElementDialogBase::cancelButton()
{
    makeButtons();
    return cancel_;
}

// accept() runs done() before it returns, so the host window has been activated by the time the
// pair is inserted.
void ElementDialogBase::finish(const TagPair& pair)
{
    accept();
    host_.insertPair(pair.left, pair.right);
}

QBoxLayout* ElementDialogBase::okayCancelRow()
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(okayButton());
    row->addWidget(cancelButton());
    return row;
}

QLineEdit* ElementDialogBase::textBox(const QString& name)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    return box;
}

QLabel* ElementDialogBase::fieldLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setBuddy(buddy);
    return label;
}

QLabel* ElementDialogBase::readout(const QString& name)
{
    auto* panel = new QLabel(this);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Keeps a character such as < as it is; the label's automatic detection could otherwise take
    // the text for markup.
    panel->setTextFormat(Qt::PlainText);
    panel->setAlignment(Qt::AlignCenter);
    // Wide enough for "100%", so the panel does not change width as shorter values grow to that
    // length.
    panel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 16);
    return panel;
}

QScrollBar* ElementDialogBase::scrollBar(const QString& name, int min, int max, int value,
                                         int smallStep, int largeStep)
{
    auto* bar = new ValueBar(min, max, value, smallStep, largeStep, this);
    bar->setObjectName(name);
    bar->setMinimumWidth(160);
    return bar;
}

QPushButton* ElementDialogBase::plainButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

