/*
 * Runs an optional hook at marked recovery steps; the function-local static is constructed on
 * first use.
 */
#include "core/pages/RecoverySteps.h"

namespace {
std::function<void()>& hook()
{
    static std::function<void()> stepHook;
    return stepHook;
}
}  // namespace

void recoveryStep()
{
    if (hook())
        hook()();
}

void setRecoveryStepHook(std::function<void()> stepHook)
{
    hook() = std::move(stepHook);
}
