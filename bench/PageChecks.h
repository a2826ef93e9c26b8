#pragma once

#include "Harness.h"

#include <QString>

#include <vector>

// Check Page on a typical 1 MB page, window to rows, against libtidy's own
// parse and diagnostics of the same text; and a typed character on a 1 MB
// page with Check as I Type on against a second window with it off, the two
// by turns. `scale` shrinks the sizes as runScenarios' does.
std::vector<Row> runPageChecks(const QString& dir, double scale);
