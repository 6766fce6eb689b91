#include "core/fast_iteration.h"

#include "core/arithmetic_policies.h"
#include "core/arithmetic_unit.h"
#include "core/newton_iteration.h"
#include "core/recording_arithmetic.h"
#include "core/shared_rows.h"
#include "core/unrolled_step.h"

namespace newton3::detail {
namespace {

// Returns Singular also when the flags show a fault: the caller replays.
// Kept out of line, so that no operation of it can be moved before the
// caller's FNCLEX or after its own flag read.
[[gnu::noinline]] StepOutcome FastIteration(const Extended* x, Extended eps, Extended* next) noexcept {
  SharedRows<UncheckedArithmetic> rows;
  StepOutcome outcome = StepOutcome::Singular;
  if (UnrolledNewtonStep(x, rows, next))
    outcome = Converged<UncheckedArithmetic>(3, x, next, eps) ? StepOutcome::Converged
                                                              : StepOutcome::Moved;
  // Reading the flags takes the results as operands: everything that feeds
  // them has run by then.
  std::uint16_t sw;
  asm volatile("fnstsw %0"
               : "=a"(sw)
               : "m"(*reinterpret_cast<const Extended(*)[3]>(next)), "r"(outcome));
  return (sw & FaultFlags) ? StepOutcome::Singular : outcome;
}

StepOutcome RecordingIteration(const Extended* x, Extended eps, Extended* next) noexcept {
  asm volatile("fnclex");
  SharedRows<RecordingArithmetic> rows;
  const StepOutcome outcome = NewtonIteration<RecordingArithmetic>(3, x, rows, eps, next);
  return RecordingArithmetic::Stopped() ? StepOutcome::Faulted : outcome;
}

}  // namespace

std::uint16_t SolveUpToFirstFault(Extended* x, int maxIterations, Extended eps, int& iterations,
                                  SolveStatus& status) noexcept {
  RecordingArithmetic::firstFault = 0;
  SolveLoop(MaxEquations, x, maxIterations, iterations, status,
            [eps](const Extended* from, Extended* next) noexcept {
              const StepOutcome outcome = FastIteration(from, eps, next);
              return outcome != StepOutcome::Singular ? outcome
                                                      : RecordingIteration(from, eps, next);
            });
  return RecordingArithmetic::firstFault;
}

}  // namespace newton3::detail
