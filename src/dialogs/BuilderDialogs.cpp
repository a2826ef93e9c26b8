/*
 * Defines installBuilderDialogs() with an empty body, so calling it changes nothing.
 */
#include "dialogs/BuilderDialogs.h"

void installBuilderDialogs(MainWindow&) {}
