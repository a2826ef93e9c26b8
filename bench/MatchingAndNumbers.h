#pragma once

#include "Harness.h"

#include <QString>

#include <vector>

// A keystroke with the matching tag's frame and the line numbers on against
// one with both off, on a 20 MB page and in a 1 MB line. `scale` shrinks the
// sizes as runScenarios' does.
std::vector<Row> runMatchingAndNumbers(const QString& dir, double scale);
