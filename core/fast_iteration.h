// The built-in system's solve on its fast path, behind both solver entries
// (equation_system_solver.cpp raises the fault it finds,
// equation_system_reporting.cpp returns it).
//
// One test per iteration: the iteration runs with the faults masked, on the
// shared rows (shared_rows.h) and the unrolled elimination (unrolled_step.h),
// and the status flags are read once at its end.  Clear flags mean that no
// operation faulted, and the values are those of the checked arithmetic.
// Only an iteration whose flags show a fault (or whose matrix is singular,
// whose early exit leaves some operations to the compiler's discretion) runs
// again from the same x with every operation tested right after it
// (RecordingArithmetic): the values up to the fault are the checked ones, the
// fault recorded is the first in the defined order, and the solve ends there
// without an exception, so that a raising caller throws from its own frame.
#pragma once

#include <cstdint>

#include "core/extended.h"
#include "core/solver.h"

namespace newton3::detail {

// SolveEquationSystem up to its first fault: x, iterations and status as it
// leaves them, and the deciding flag of that fault (DecidingFaultFlag), 0 when
// none.  After a fault the unit is left with its flags set: the caller resets
// it.  Clears any fault flag left behind by other code first.
std::uint16_t SolveUpToFirstFault(Extended* x, int maxIterations, Extended eps, int& iterations,
                                  SolveStatus& status) noexcept;

}  // namespace newton3::detail
