#pragma once

#include "Harness.h"

#include <QString>
#include <QStringList>

#include <vector>

// Every timed scenario, each with its floor measured in the same run.
// `scale` shrinks the sizes (1 = the sizes the targets are set for). `groups`
// picks some of "document" (open, save, insert, type, find), "switch",
// "replace" and "strip"; empty picks all.
// Whether `group` is among `groups` (empty: every group is).
bool wantedGroup(const QStringList& groups, const char* group);

std::vector<Row> runScenarios(const QString& dir, double scale, const QStringList& groups = {});
