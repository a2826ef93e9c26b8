#pragma once
#include "gui/editor/View.h"
#include "core/editor/Page.h"
