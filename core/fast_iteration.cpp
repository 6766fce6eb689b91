/*
 * Runs one unchecked Newton step for three equations, then reads the x87 status word once to
 * decide whether the result stands.
 */
#include "core/fast_iteration.h"

#include "core/arithmetic_policies.h"
#include "core/arithmetic_unit.h"
#include "core/shared_rows.h"
#include "core/unrolled_step.h"

namespace newton3::detail {

[[gnu::noinline]] FastOutcome FastIteration(const Extended* x, const Extended& eps, Extended* next) noexcept {
  FastRows rows(x);
  const StepEnd end = UnrolledNewtonStep(x, rows, next);
  // Holds for NotNumber too, until the flag test below turns that end into Faulted.
  StepOutcome outcome = StepOutcome::Singular;
  if (end == StepEnd::Solved)
    outcome = Converged<UncheckedArithmetic>(3, x, next, eps) ? StepOutcome::Converged
                                                              : StepOutcome::Moved;
  // Reading the flags takes the results as operands: everything that feeds
  // them has run by then.
  std::uint16_t sw;
  asm volatile("fnstsw %0"
               : "=a"(sw)
               : "m"(*reinterpret_cast<const Extended(*)[3]>(next)), "r"(outcome), "r"(end));
  const auto flags = static_cast<std::uint16_t>(sw & FaultFlags);
  // Overrides Moved and Converged as well: one fault flag from the step or the convergence test
  // discards next.
  if (flags != 0 && end != StepEnd::Singular) outcome = StepOutcome::Faulted;
  return {outcome, flags};
}

}  // namespace newton3::detail
