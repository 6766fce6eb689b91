// The built-in system's iteration on its fast path, shared by both solver
// entries (equation_system_solver.cpp, equation_system_reporting.cpp).
//
// One test per iteration: the iteration runs with the faults masked, on the
// shared rows (shared_rows.h) and the unrolled elimination (unrolled_step.h),
// and the status flags are read once at its end.  Clear flags mean that no
// operation faulted, and the values are those of the checked arithmetic.
// Otherwise (or for a singular matrix, whose early exit leaves some
// operations to the compiler's discretion) the caller runs the iteration
// again from the same x with every operation tested, each entry with its own
// arithmetic, which finds the first fault in the defined order.
#pragma once

#include "core/extended.h"
#include "core/newton_iteration.h"

namespace newton3::detail {

// Moved or Converged with next[0..2] the new iterate; Singular when the
// matrix is singular or any fault flag is set: then the caller must replay.
// The fault flags must be clear on entry; they are left as the iteration set
// them.  Defined in a file of its own and never inlined, so that no operation
// of it can move across the caller's flag handling.
StepOutcome FastIteration(const Extended* x, Extended eps, Extended* next) noexcept;

}  // namespace newton3::detail
