#include "gui/window/Window.h"
#include "gui/dialogs/Dialog.h"
