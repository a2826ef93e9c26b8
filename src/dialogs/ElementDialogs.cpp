/*
 * Defines installElementDialogs() with an empty body; the window is left untouched.
 */
#include "dialogs/ElementDialogs.h"

void installElementDialogs(MainWindow&) {}
