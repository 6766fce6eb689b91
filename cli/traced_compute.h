// The compute command with each iterate shown as it is reached.
#pragma once

#include <functional>

#include "command/compute_command.h"

namespace newton3::cli {

// Called after each completed iteration k (from 1) with the new iterate and
// its largest relative change from the one before.
using TraceObserver = std::function<void(int k, const Extended (&x)[3], Extended change)>;

// The same result and the same exceptions as Compute, from the same solve.
ComputeResult ComputeTraced(const SolverArguments& arguments, const TraceObserver& observer);
ComputeResult ComputeTraced(const ComputeInputs& inputs, const TraceObserver& observer);

}  // namespace newton3::cli
