#pragma once

#include "Harness.h"

#include <QString>

#include <vector>

// A keystroke with all four writing helps on (end tags closed, names
// completed, the matching tag's frame, line numbers) against a second window
// with all four off, on a 20 MB page and in a 1 MB line, typed in text and in
// a start tag. `scale` shrinks the sizes as runScenarios' does.
std::vector<Row> runAllWritingHelps(const QString& dir, double scale);
