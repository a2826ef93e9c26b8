#pragma once

#include "Harness.h"

#include <QString>

#include <vector>

// Close Tags as I Type and Complete Names on a 20 MB page and in a 1 MB line:
// a typed character with both on against both off in the same window, by
// turns (in text, and in a name with the list shown); the list shown after
// "<" against a frame (16 ms); and "</" at the end of a page whose open
// element lies past the search's reach, against a frame. `scale` shrinks the
// sizes as runScenarios' does.
std::vector<Row> runClosingAndCompletion(const QString& dir, double scale);
