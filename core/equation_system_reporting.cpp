// The built-in system for sweeps: the first fault as a value, found on the
// fast path (fast_iteration.h) without an exception.
#include <cstdint>

#include "core/arithmetic_unit.h"
#include "core/fast_iteration.h"
#include "core/solver.h"

namespace newton3 {
namespace {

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
  const std::uint16_t fault = detail::SolveUpToFirstFault(x, maxIterations, eps, iterations, status);
  if (fault) ResetArithmeticUnit();
  return FaultOfFlag(fault);
}

}  // namespace newton3
