/*
 * Builds a small window whose buttons each turn into a pair of tags, handed to the insert_
 * callback, so the window needs to know nothing of the page. The bars hold the only copy of the
 * table's and the cell's values; the Overall Table and Item buttons read them at the click, while
 * the other three send fixed tags. The window stays open after a click, and closing it destroys
 * it, with closed() telling of this in between.
 */
#include "gui/dialogs/TableBuilder.h"

#include "core/builders/TableBuilderTags.h"
#include "gui/dialogs/TitleRoom.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/ValueBar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

// The callback is kept as long as the window lives and may be called many times, so whatever it
// captures must last at least that long.
TableBuilder::TableBuilder(QWidget* parent, Insert insert)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      insert_(std::move(insert))
{
    setObjectName(QStringLiteral("Inserttable"));
    setWindowTitle(QStringLiteral("Table Tagloom"));
    // An accepted close deletes the object, so a plain pointer to it held elsewhere must not be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* overall = new QGroupBox(QStringLiteral("Overall Table"), this);
    overall->setObjectName(QStringLiteral("Frame1"));
    auto* overallGrid = new QGridLayout(overall);
    // addBar() fills columns 0 to 2 of its row with label, bar and number, which leaves column 3
    // free for the buttons.
    width_ = addBar(overallGrid, 0, "Width %", "HScroll1", "text1", 0, 100, 0);
    border_ = addBar(overallGrid, 1, "Border", "HScroll2", "text2", 0, 10, 1);
    padding_ = addBar(overallGrid, 2, "Cell Padding", "HScroll3", "text3", 0, 20, 0);
    spacing_ = addBar(overallGrid, 3, "Cell Spacing", "HScroll4", "text4", 0, 20, 0);
    QPushButton* table =
        named(new QPushButton(QStringLiteral("Overall Table"), overall), "Command1");
    QPushButton* caption =
        named(new QPushButton(QStringLiteral("Table Caption"), overall), "Command3");
    overallGrid->addWidget(table, 0, 3);
    overallGrid->addWidget(caption, 3, 3);

    auto* item = new QGroupBox(QStringLiteral("Item"), this);
    item->setObjectName(QStringLiteral("Frame2"));
    auto* itemGrid = new QGridLayout(item);
    rowSpan_ = addBar(itemGrid, 0, "Row span", "HScroll8", "text5", 1, 20, 1);
    columnSpan_ = addBar(itemGrid, 1, "Column span", "HScroll7", "text6", 1, 20, 1);
    QPushButton* cell = named(new QPushButton(QStringLiteral("Item"), item), "Command2");
    itemGrid->addWidget(cell, 0, 3);

    auto* bottom = new QGroupBox(this);
    bottom->setObjectName(QStringLiteral("Frame3"));
    auto* bottomRow = new QHBoxLayout(bottom);
    QPushButton* heading =
        named(new QPushButton(QStringLiteral("Column Heading"), bottom), "Command4");
    QPushButton* row = named(new QPushButton(QStringLiteral("Row"), bottom), "Command5");
    bottomRow->addWidget(heading);
    bottomRow->addStretch();
    bottomRow->addWidget(row);

    // The two frames' columns line up.
    const int buttonWidth = qMax(table->sizeHint().width(), caption->sizeHint().width());
    // This is a minimum taken from the two buttons of the upper frame; a button with a longer text
    // may still grow wider.
    for (QPushButton* b : {table, caption, cell, heading, row})
        b->setMinimumWidth(buttonWidth);

    connect(table, &QPushButton::clicked, this, [this] {
        // The four numbers go in by position, in the order width, border, padding, spacing. With
        // the bars untouched that is 0, 1, 0, 0.
        insert_(buildTableTags({width_->value(), border_->value(), padding_->value(),
                                spacing_->value()}));
    });
    connect(caption, &QPushButton::clicked, this, [this] { insert_(tableCaptionTags()); });
    connect(cell, &QPushButton::clicked, this, [this] {
        insert_(buildTableItemTags({rowSpan_->value(), columnSpan_->value()}));
    });
    connect(heading, &QPushButton::clicked, this, [this] { insert_(tableHeadingTags()); });
    connect(row, &QPushButton::clicked, this, [this] { insert_(tableRowTags()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(overall);
    layout->addWidget(item);
    layout->addWidget(bottom);

    // Both frames share the label and bar widths.
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("Column span")) + 6;
    // Only the bar column stretches, so spare width goes to the bars while the numbers and buttons
    // keep theirs.
    for (QGridLayout* grid : {overallGrid, itemGrid}) {
        grid->setColumnMinimumWidth(0, labelWidth);
        grid->setColumnStretch(1, 1);
    }
    setFixedSize(sizeWithTitleRoom(this));
}

// Adds one labelled bar with its number beside it and returns the bar, which the frame owns. The
// grid must already be set on its frame, since the new widgets take that frame as their parent.
QScrollBar* TableBuilder::addBar(QGridLayout* grid, int row, const char* label, const char* bar,
                                 const char* readOut, int low, int high, int start)
{
    QWidget* frame = grid->parentWidget();
    auto* caption = new QLabel(QString::fromLatin1(label), frame);
    auto* scroll = named(new ValueBar(low, high, start, 1, 1, frame), bar);
    scroll->setMinimumWidth(120);
    caption->setBuddy(scroll);
    // The number starts from the same value as the bar, because valueChanged comes only with a
    // later change.
    auto* panel = named(new QLabel(QString::number(start), frame), readOut);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    // Room for four digits keeps the panel from changing width as the number grows, say from 9 to
    // 100.
    panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    // With the panel as context, the connection ends when the panel is destroyed.
    connect(scroll, &QScrollBar::valueChanged, panel,
            [panel](int v) { panel->setText(QString::number(v)); });
    grid->addWidget(caption, row, 0);
    grid->addWidget(scroll, row, 1);
    grid->addWidget(panel, row, 2);
    return scroll;
}

void TableBuilder::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Read after the base class has handled the event, so a refused close leaves the flag false.
    // Deletion follows only after this returns, which is why closed() can still be asked for a
    // moment.
    closed_ = event->isAccepted();
}
