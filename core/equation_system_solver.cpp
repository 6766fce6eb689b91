// The raising entry: the fast path (fast_iteration.h), and for an iteration
// whose flags show a fault, or whose matrix is singular, the same iteration
// again with every operation checked, which raises the first fault in the
// defined order.
#include "core/arithmetic_policies.h"
#include "core/fast_iteration.h"
#include "core/newton_iteration.h"
#include "core/shared_rows.h"
#include "core/solver.h"

namespace newton3 {
namespace {

using detail::SharedRows;
using detail::StepOutcome;

StepOutcome CheckedIteration(const Extended* x, Extended eps, Extended* next) {
  asm volatile("fnclex");
  SharedRows<CheckedArithmetic> rows;
  return detail::NewtonIteration<CheckedArithmetic>(3, x, rows, eps, next);
}

struct RaisingIteration {
  Extended eps;

  StepOutcome operator()(const Extended* from, Extended* next) const {
    const StepOutcome outcome = detail::FastIteration(from, eps, next);
    return outcome != StepOutcome::Singular ? outcome : CheckedIteration(from, eps, next);
  }
};

}  // namespace

void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status) {
  detail::SolveLoop(MaxEquations, x, maxIterations, iterations, status, RaisingIteration{eps});
}

void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status, const IterationObserver& observe) {
  detail::SolveLoop(MaxEquations, x, maxIterations, iterations, status, RaisingIteration{eps},
                    [&observe](int k, const Extended* from, const Extended* to) { observe(k, from, to); });
}

}  // namespace newton3
