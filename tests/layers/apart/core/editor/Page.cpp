#include "core/editor/Page.h"
