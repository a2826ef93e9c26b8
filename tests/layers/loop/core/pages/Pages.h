#pragma once
#include "core/text/Lines.h"
