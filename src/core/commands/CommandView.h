#pragma once

#include <QString>

// Where the program's rules show their results: menu entries, toolbar buttons
// and check boxes, addressed by item name ("undo", "SSCommand3", "lefttag").
// A name the view does not hold is passed over.
class CommandView {
public:
    virtual ~CommandView() = default;
    virtual void setEnabled(const QString& item, bool enabled) = 0;
    virtual void setCaption(const QString& item, const QString& caption) = 0;
    virtual void setChecked(const QString& item, bool checked) = 0;
};

// A command enabled or disabled under its entry's name and, where it has a
// toolbar twin, under the twin's name too, for a view that holds the two apart.
void showEnabled(CommandView& view, const QString& item, bool enabled);
