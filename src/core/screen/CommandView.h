#pragma once

#include <QString>

// Where the program's rules show their results: menu entries, toolbar buttons
// and check boxes, addressed by item name ("undo", "lefttag"). A toolbar
// button that twins a menu entry shows that entry's state.
// A name the view does not hold is passed over.
class CommandView {
public:
    virtual ~CommandView() = default;
    virtual void setEnabled(const QString& item, bool enabled) = 0;
    virtual void setCaption(const QString& item, const QString& caption) = 0;
    virtual void setChecked(const QString& item, bool checked) = 0;
};
