#pragma once
#include "core/window/Layout.h"
