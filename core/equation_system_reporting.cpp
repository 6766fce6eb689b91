// The built-in system for sweeps: the first fault as a value.
//
// Each iteration runs on the fast path (fast_iteration.h).  Only an iteration
// whose flags show a fault (or whose matrix is singular) runs again from the
// same x with every operation tested right after it, as in the checked
// arithmetic, but a fault is recorded instead of raised, and everything after
// it is skipped (RecordingArithmetic).  So the values up to the fault are the
// checked ones, the fault is the first in the defined order, and no exception
// is thrown.
#include <cstdint>

#include "core/arithmetic_unit.h"
#include "core/fast_iteration.h"
#include "core/newton_iteration.h"
#include "core/recording_arithmetic.h"
#include "core/shared_rows.h"
#include "core/solver.h"

namespace newton3 {
namespace {

using detail::StepOutcome;

SolveFault FaultOfFlag(std::uint16_t flag) {
  switch (flag) {
    case InvalidOperationFlag: return SolveFault::InvalidOperation;
    case ZeroDivideFlag: return SolveFault::ZeroDivide;
    case OverflowFlag: return SolveFault::Overflow;
    default: return SolveFault::None;
  }
}

StepOutcome RecordingIteration(const Extended* x, Extended eps, Extended* next) noexcept {
  asm volatile("fnclex");
  detail::SharedRows<RecordingArithmetic> rows;
  const StepOutcome outcome = detail::NewtonIteration<RecordingArithmetic>(3, x, rows, eps, next);
  return RecordingArithmetic::Stopped() ? StepOutcome::Faulted : outcome;
}

}  // namespace

SolveFault TrySolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                                  SolveStatus& status) noexcept {
  // The loop's start clears any fault flag left behind by other code.
  RecordingArithmetic::firstFault = 0;
  detail::SolveLoop(MaxEquations, x, maxIterations, iterations, status,
                    [eps](const Extended* from, Extended* next) noexcept {
                      const StepOutcome outcome = detail::FastIteration(from, eps, next);
                      return outcome != StepOutcome::Singular ? outcome
                                                              : RecordingIteration(from, eps, next);
                    });
  const std::uint16_t fault = RecordingArithmetic::firstFault;
  if (fault) ResetArithmeticUnit();
  return FaultOfFlag(fault);
}

}  // namespace newton3
