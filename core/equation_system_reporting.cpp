// The built-in system for sweeps: the first fault as a value.
#include <cstdint>

#include "core/arithmetic_unit.h"
#include "core/newton_iteration.h"
#include "core/recording_arithmetic.h"
#include "core/reporting_iteration.h"
#include "core/shared_rows.h"
#include "core/solver.h"

namespace newton3 {
namespace detail {

// Out of the loop's way: it runs for few iterations.
[[gnu::noinline, gnu::cold]] StepOutcome ReplayIteration(const Extended* x, Extended eps, Extended* next,
                                                         std::uint16_t* fault) noexcept {
  // The flags are sticky: one set before the replay would be recorded as the fault of an operation
  // that did not cause it.
  asm volatile("fnclex");
  // Zero means no fault recorded yet; a leftover value would stop the shared paths before they
  // compute anything.
  RecordingArithmetic::firstFault = 0;
  SharedRows<RecordingArithmetic> rows;
  const StepOutcome outcome = NewtonIteration<RecordingArithmetic>(3, x, rows, eps, next);
  // A recorded fault makes the paths return 0 rather than throw, so an outcome comes back even
  // then and counts only if nothing was recorded.
  if (!RecordingArithmetic::Stopped()) return outcome;
  *fault = RecordingArithmetic::firstFault;
  RecordingArithmetic::firstFault = 0;
  return StepOutcome::Faulted;
}

}  // namespace detail

namespace {

// Compares whole values, so it needs a single flag or 0: 0x0009, invalid operation together with
// overflow, would give None.
SolveFault FaultOfFlag(std::uint16_t flag) {
  switch (flag) {
    case InvalidOperationFlag: return SolveFault::InvalidOperation;
    case ZeroDivideFlag: return SolveFault::ZeroDivide;
    case OverflowFlag: return SolveFault::Overflow;
    default: return SolveFault::None;
  }
}

}  // namespace

SolveFault TrySolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                                  SolveStatus& status) noexcept {
  return FaultOfFlag(detail::SolveReporting(x, maxIterations, eps, iterations, status));
}

}  // namespace newton3
