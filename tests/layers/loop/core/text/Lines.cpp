#include "core/text/Lines.h"

#include "core/pages/Pages.h"
