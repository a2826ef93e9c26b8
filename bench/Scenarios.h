#pragma once

#include "Harness.h"

#include <QString>

#include <vector>

// Every timed scenario, each with its floor measured in the same run.
// `scale` shrinks the sizes (1 = the sizes the targets are set for).
std::vector<Row> runScenarios(const QString& dir, double scale);
