#pragma once
#include "gui/widgets/Button.h"
#include "core/pages/Pages.h"
