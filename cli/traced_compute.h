// The compute command run one iteration at a time, so that each iterate can
// be shown as it is reached.
#pragma once

#include <functional>

#include "command/compute_command.h"

namespace newton3::cli {

// Called after each completed iteration k (from 1) with the new iterate and
// its largest relative change from the one before.
using IterationObserver = std::function<void(int k, const Extended (&x)[3], Extended change)>;

// The same result and the same exceptions as Compute: the solver keeps
// nothing between calls, so a run of one-iteration calls goes through the
// very iterates of one call with the whole limit.
ComputeResult ComputeTraced(const ComputeInputs& inputs, const IterationObserver& observer);

}  // namespace newton3::cli
