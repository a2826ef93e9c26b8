#pragma once

#include "core/check/PageCheck.h"

#include <QStringView>

#include <tidy/tidy.h>

// Sets the options a page check gives tidy for `text`: quiet, every warning
// and error but no notes, UTF-8 in, columns that count characters, the
// doctype assumed when the page has none, the accessibility level.
void setUpTidy(TidyDoc doc, QStringView text, const CheckOptions& options);

// Tidy's parse, the cleaning of its own tree (where it finds the attributes
// and elements a doctype does not have) and its diagnostics, over UTF-8.
void runTidy(TidyDoc doc, const char* utf8);
