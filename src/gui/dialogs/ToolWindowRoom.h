#pragma once

#include <QRect>

// What a tool window must leave clear of the window it works for, in screen
// coordinates: the menus and button bar, and the page it may cover instead.
class ToolWindowRoom {
public:
    virtual ~ToolWindowRoom() = default;
    virtual QRect commandArea() const = 0;
    virtual QRect pageArea() const = 0;

protected:
    ToolWindowRoom() = default;
    ToolWindowRoom(const ToolWindowRoom&) = default;
    ToolWindowRoom& operator=(const ToolWindowRoom&) = default;
};
