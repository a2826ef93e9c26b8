/*
 * Hands the command line to runEditor and returns its exit code.
 */
#include "gui/window/EditorApp.h"

int main(int argc, char** argv)
{
    return runEditor(argc, argv);
}
