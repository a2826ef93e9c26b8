#include "core/text/Lines.h"
