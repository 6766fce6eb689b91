/*
 * Solves callback-defined systems by running the checked Newton iteration inside SolveLoop.
 */
#include "core/solver.h"

#include "core/arithmetic_policies.h"
#include "core/newton_iteration.h"

namespace newton3 {
namespace {

struct CallbackRows {
  EquationFunc f;
  JacobianRowFunc df;

  Extended Evaluate(int i, int n, const Extended* x, Extended* row) const {
    // The row comes before the value, which decides whose fault surfaces first.
    df(i, n, x, row);
    return f(i, n, x);
  }
};

}  // namespace

void SolveNonlinearSystem(int n, Extended* x, EquationFunc f, JacobianRowFunc df,
                          int maxIterations, Extended eps, int& iterations,
                          SolveStatus& status) {
  CallbackRows rows{f, df};
  detail::SolveLoop(n, x, maxIterations, iterations, status, [&](const Extended* from, Extended* next) {
    // A fault here unwinds through SolveLoop, whose scope guard stores the last completed iterate
    // in x.
    return detail::NewtonIteration<CheckedArithmetic>(n, from, rows, eps, next);
  });
}

}  // namespace newton3
