/*
 * Lays out twelve buttons in two columns and turns their clicks into one signal carrying the
 * button's number. Captions and actions are left to whoever holds the window, through button() and
 * entryClicked().
 */
#include "gui/dialogs/CustomToolbox.h"

#include "gui/dialogs/TitleRoom.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>

CustomToolbox::CustomToolbox(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("custtool"));
    setWindowTitle(QStringLiteral("Toolbox"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 4, 4, 4);
    const QFontMetrics m(font());
    const QSize size(m.horizontalAdvance(QLatin1Char('x')) * 18, m.height() + 12);
    for (int i = 1; i <= int(buttons_.size()); ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setFixedSize(size);
        connect(b, &QPushButton::clicked, this, [this, i] { emit entryClicked(i); });
        // Fills downwards, six to a column: 1 is at row 0, column 0, 7 at row 0, column 1, and 12
        // at row 5, column 1.
        grid->addWidget(b, (i - 1) % 6, (i - 1) / 6);
        buttons_[std::size_t(i - 1)] = b;
    }
    setFixedSize(sizeWithTitleRoom(this));
}

// Numbers start at 1 and the array at 0. Because at() checks the index, 0 or 13 throws
// std::out_of_range.
QPushButton* CustomToolbox::button(int number) const
{
    return buttons_.at(std::size_t(number - 1));
}

bool CustomToolbox::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Signalled after the base class has handled the event, whose result is returned unchanged.
    if (event->type() == QEvent::WindowActivate)
        emit activated();
    return handled;
}
