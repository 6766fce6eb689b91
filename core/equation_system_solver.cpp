// The raising entry: the fast path up to the first fault (fast_iteration.h),
// which is then raised from here, the frame nearest the caller's handler: an
// exception costs less the fewer frames it unwinds.
#include <cstdint>

#include "core/arithmetic_unit.h"
#include "core/exceptions.h"
#include "core/fast_iteration.h"
#include "core/solver.h"

namespace newton3 {

void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status) {
  const std::uint16_t fault = detail::SolveUpToFirstFault(x, maxIterations, eps, iterations, status);
  if (fault) [[unlikely]] {
    ResetArithmeticUnit();
    ThrowFault(DecidingFaultKind(fault));
  }
}

}  // namespace newton3
