#pragma once

#include <QString>

#include <optional>

// What the hint panel shows while the pointer moves over a control: a text, the
// empty text (the control clears the hint), or nullopt (the control leaves the
// hint as it is).
std::optional<QString> hintFor(const QString& control);
