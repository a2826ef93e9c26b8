#pragma once

#include "Harness.h"

#include <QString>
#include <vector>

// Colouring's cost: scenarios through the main window with its HTML colouring
// on against the same window with it off, by turns, each with the paint that
// follows it. `scale` shrinks the sizes as runScenarios' does.
std::vector<Row> runColouring(const QString& dir, double scale);
