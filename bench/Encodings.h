#pragma once

#include "Harness.h"

#include <QString>

#include <vector>

class MainWindow;
class QPlainTextEdit;

// Open and save of large pages in Shift_JIS and Windows-1252 through the
// window, against ICU decoding (encoding) the same bytes with the toolkit's
// bare edit around it.
std::vector<Row> runEncodings(MainWindow& w, QPlainTextEdit& bare, const QString& dir, double scale);
