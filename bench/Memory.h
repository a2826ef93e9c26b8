#pragma once

#include "Harness.h"

#include <QString>

// Peak resident memory in KiB of a child run of this program in memory mode:
// "ours" fills 100 pages of `pageBytes` and visits each in turn; "bare" is a
// window with one plain text control holding one such page.
qint64 peakKiB(const QString& program, const QString& mode, const QString& dir, qint64 pageBytes);

// The body of a child run; prints the peak.
int memoryRun(const QString& mode, const QString& dir, qint64 pageBytes);

// A child run that starts, shows its first window and ends: "ours" the main
// window without a settings file, "bare" a window with one plain text control.
int startupRun(const QString& mode, const QString& dir);
// Such child runs, start to end of the process: ours and the bare one by
// turns, each round one of each.
Medians startupRounds(const QString& program, const QString& dir, int rounds);
