#pragma once

#include "Harness.h"

#include <QString>

#include <vector>

// Pages of one long line, timed through the main window against the same
// bytes in lines of 80 characters through a second main window, the two by
// turns. `scale` shrinks the sizes as runScenarios' does.
struct LongLineRows {
    // Every scenario on each page: the long line against its lines of 80.
    std::vector<Row> rows;
    // Every scenario: the 20 MB line with blanks against the 1 MB one.
    std::vector<Row> growth;
};

LongLineRows runLongLines(const QString& dir, double scale);
