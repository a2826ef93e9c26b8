/*
 * Lays out the toolbar from a fixed table of names and widths and turns its slots into buttons.
 * buildLayout adds the widths up to positions once, toolbarLayout hands out that one list, and
 * buildToolbarButtons scales it to pixels and ties the buttons to their actions. A twin borrows
 * the action the menu bar put into the view, so the menu bar has to be built before the buttons.
 */
#include "gui/window/Toolbar.h"

#include "gui/widgets/ReleaseButton.h"
#include "gui/window/GuiCommandView.h"
#include "gui/window/Twips.h"

#include <QAction>
#include <QFrame>

namespace {

constexpr int kRowHeight = 390;
constexpr int kGroupGap = 60;

struct Cell {
    const char* name;
    int width;
};

// Places cells edge to edge from 60 twips on and leaves kGroupGap after each group. In the first
// row SSCommand5 starts at 2340 and is 540 wide, so the next group begins at 2880 + 60 = 2940.
void addRow(QList<ToolbarSlot>& places, int top, const QList<QList<Cell>>& groups)
{
    int left = 60;
    for (const QList<Cell>& group : groups) {
        for (const Cell& cell : group) {
            places.append({QString::fromLatin1(cell.name), left, top, cell.width, kRowHeight});
            left += cell.width;
        }
        left += kGroupGap;
    }
}

QList<ToolbarSlot> buildLayout()
{
    QList<ToolbarSlot> places;
    addRow(places, 660,
           {{{"SSCommand1", 540}, {"SSCommand2", 540}, {"SSCommand3", 540},
             {"SSCommand4", 660}, {"SSCommand5", 540}},
            {{"Command2", 315}, {"Command3", 315}, {"Command4", 315},
             {"Command5", 315}, {"Command6", 315}, {"Command7", 315}},
            {{"Command8", 315}, {"Command9", 315}, {"Command10", 315},
             {"Command11", 315}, {"Command12", 315}, {"Command13", 315}},
            {{"Command14", 300}, {"Command15", 390}, {"Command16", 330}, {"Command17", 420}}});
    // The row above ends at 660 + 390 = 1050, which leaves 30 twips between the two. The order is
    // that on screen, not that of the numbers: Command23 stands before Command22.
    addRow(places, 1080,
           {{{"Command18", 300}, {"Command19", 300}, {"Command20", 300}, {"Command21", 390},
             {"Command23", 390}, {"Command22", 390}, {"Command1", 390}, {"Command24", 330},
             {"Command25", 390}},
            {{"Command26", 420}, {"Command27", 390}, {"Command28", 420}, {"Command29", 390},
             {"Command30", 420}},
            {{"Command36", 330}, {"Command37", 330}, {"Command38", 330}, {"Command39", 330},
             {"Command40", 330}},
            {{"SSCommand6", 540}}});
    return places;
}

}  // namespace

const QList<ToolbarSlot>& toolbarLayout()
{
    static const QList<ToolbarSlot> places = buildLayout();
    return places;
}

void buildToolbarButtons(QFrame* frame, GuiCommandView& view, const CommandHandlerFor& handlerFor,
                         const std::function<void(const CommandRow&)>& otherButton)
{
    const Twips twips = Twips::forWidget(frame);
    for (const ToolbarSlot& slot : toolbarLayout()) {
        const CommandRow* row = findCommand(slot.name);
        if (!row)
            continue;  // its command arrives with a later part of the program
        // A twin shows its menu entry's action, made with the menu bar; a
        // toolbar-only command has one of its own, in no menu.
        QAction* action = nullptr;
        if (row->parent.isEmpty()) {
            action = makeCommandAction(*row, row->caption, frame, handlerFor);
            view.add(row->item, action);
        } else {
            action = qobject_cast<QAction*>(view.object(row->item));
            if (!action)
                continue;  // no menu bar was built
        }
        const QString caption = row->twin == slot.name ? row->twinCaption : row->caption;
        auto* button = new ReleaseButton(slot.name, caption, frame);
        // A click then leaves the keyboard focus where it was, so typing can go on in the page.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(twips.toPixels(slot.left, slot.top, slot.width, slot.height));
        button->follow(action);
        // Copies otherButton because the handler outlives this call, and keeps row as a pointer,
        // so the command's row must live as long as the button. Button 1 is the left one.
        auto act = [action, row, otherButton](int b) {
            if (b == 1)
                action->trigger();
            else
                otherButton(*row);
        };
        // Tested first, so a row with both notes is connected once, to the press.
        if (row->notes & CommandNote::OnPress) {
            QObject::connect(button, &ReleaseButton::pressedWith, button, act);
        } else if (row->notes & CommandNote::OtherButton) {
            // Acts on the released mouse button; pressed otherwise, as the left one.
            QObject::connect(button, &ReleaseButton::releasedWith, button, act);
        } else {
            QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        }
    }
}
