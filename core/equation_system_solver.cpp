// The raising entry: the reporting solve (reporting_iteration.h), and its
// fault thrown from this frame once the loop has returned.
#include "core/arithmetic_unit.h"
#include "core/exceptions.h"
#include "core/reporting_iteration.h"
#include "core/solver.h"

namespace newton3 {

void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status) {
  if (const std::uint16_t fault = detail::SolveReporting(x, maxIterations, eps, iterations, status))
    ThrowFault(DecidingFaultKind(fault));
}

void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status, const IterationObserver& observe) {
  const auto observer = [&observe](int k, const Extended* from, const Extended* to) { observe(k, from, to); };
  if (const std::uint16_t fault = detail::SolveReporting(x, maxIterations, eps, iterations, status, observer))
    ThrowFault(DecidingFaultKind(fault));
}

}  // namespace newton3
