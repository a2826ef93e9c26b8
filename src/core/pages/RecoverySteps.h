#pragma once

#include <functional>

// Each step of a recovery that changes a file (a file put aside or moved, an
// index written, a folder removed) is marked, so that a test can end the
// editor the hard way at each of them and see that nothing is lost.
void recoveryStep();
// What runs at each step; nothing unless set.
void setRecoveryStepHook(std::function<void()> hook);
