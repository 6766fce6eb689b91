// The built-in system's fast path, on the shared rows (shared_rows.h).
//
// One test per iteration: the iteration runs with the faults masked and the
// status flags are read once at its end.  Clear flags mean that no operation
// faulted, and the values are those of the checked arithmetic.  Otherwise (or
// for a singular matrix, whose early exit leaves some operations to the
// compiler's discretion) the iteration is run again from the same x with
// every operation checked, which raises the first fault in the defined order.
#include <cstdint>

#include "core/arithmetic_policies.h"
#include "core/arithmetic_unit.h"
#include "core/newton_iteration.h"
#include "core/shared_rows.h"
#include "core/solver.h"

namespace newton3 {
namespace {

using detail::SharedRows;
using detail::StepOutcome;

// Returns Singular also when the flags show a fault: the caller rechecks.
// Kept out of line, so that no operation of it can be moved before the
// caller's flag test or after its own.
[[gnu::noinline]] StepOutcome FastIteration(const Extended* x, Extended eps, Extended* next) {
  SharedRows<UncheckedArithmetic> rows;
  const StepOutcome outcome = detail::NewtonIteration<UncheckedArithmetic>(3, x, rows, eps, next);
  // Reading the flags takes the results as operands: everything that feeds
  // them has run by then.
  std::uint16_t sw;
  asm volatile("fnstsw %0"
               : "=a"(sw)
               : "m"(*reinterpret_cast<const Extended(*)[3]>(next)), "r"(outcome));
  return (sw & FaultFlags) ? StepOutcome::Singular : outcome;
}

StepOutcome CheckedIteration(const Extended* x, Extended eps, Extended* next) {
  asm volatile("fnclex");
  SharedRows<CheckedArithmetic> rows;
  return detail::NewtonIteration<CheckedArithmetic>(3, x, rows, eps, next);
}

}  // namespace

void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status) {
  detail::SolveLoop(MaxEquations, x, maxIterations, iterations, status,
                    [eps](const Extended* from, Extended* next) {
                      const StepOutcome outcome = FastIteration(from, eps, next);
                      return outcome != StepOutcome::Singular ? outcome
                                                              : CheckedIteration(from, eps, next);
                    });
}

}  // namespace newton3
