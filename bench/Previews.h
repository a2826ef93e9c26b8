#pragma once

#include "Harness.h"

#include <QString>

#include <vector>

// With Document > Preview: a typed character on a 1 MB page with the preview
// open against a second window without it, the two by turns; and, reported,
// the time from the pause in typing to the preview's load finished for a
// 100 KB and a 1 MB page. `scale` shrinks the sizes as runScenarios' does.
std::vector<Row> runPreviews(const QString& dir, double scale);
// The pause rows: sizes, and the medians from the pause to the page shown.
void printPauseRows(const std::vector<Row>& rows);
