// The built-in system's iteration for both solver entries, with its first
// fault as a value: the raising entry throws it once the loop has let go of
// everything, from its own frame, where a throw costs least.
//
// Each iteration runs on the fast path (fast_iteration.h).  When its flags
// show one kind of fault alone, and the iteration started from ordinary
// numbers, that kind is the first fault's: the fast path then runs every
// operation of the checked arithmetic up to its first fault on the same
// operands, the flags only accumulate, and so the first fault's flags are
// among those set.  (From an infinity the checked power's ExtFrac sets a flag
// that the fast path's bit test does not.)  Otherwise, and for a singular
// matrix, the iteration runs again from the same x with every operation
// tested (RecordingArithmetic), which finds the first fault in the defined
// order.  Either way no exception is thrown, the values up to the fault are
// the checked ones, and x keeps the last completed iterate.
#pragma once

#include <cstdint>

#include "core/arithmetic_unit.h"
#include "core/equation_system.h"
#include "core/extended.h"
#include "core/fast_iteration.h"
#include "core/newton_iteration.h"
#include "core/solver.h"

namespace newton3::detail {

// The iteration again from x, every operation tested; *fault := the deciding
// flag of its first fault, when one ends it (Faulted).
StepOutcome ReplayIteration(const Extended* x, Extended eps, Extended* next, std::uint16_t* fault) noexcept;

// Finite, and in the unit's canonical encoding (no unnormal).
inline bool Ordinary(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  const int exponent = bits.signExponent & ExponentMask;
  return exponent != ExponentMask && (exponent == 0 || (bits.significand & IntegerBit) != 0);
}

inline bool OrdinaryInputs(const Extended* x) {
  return Ordinary(x[0]) && Ordinary(x[1]) && Ordinary(x[2]) && Ordinary(a) && Ordinary(b) && Ordinary(c);
}

struct ReportingIteration {
  Extended eps;
  std::uint16_t fault = 0;  // the deciding flag of the fault that ended the solve

  StepOutcome operator()(const Extended* from, Extended* next) noexcept {
    const FastOutcome fast = FastIteration(from, eps, next);
    if (fast.outcome == StepOutcome::Moved || fast.outcome == StepOutcome::Converged) return fast.outcome;
    if (fast.outcome == StepOutcome::Faulted && DecidingFaultFlag(fast.flags) == fast.flags &&
        OrdinaryInputs(from)) {
      fault = fast.flags;
      return StepOutcome::Faulted;
    }
    return ReplayIteration(from, eps, next, &fault);
  }
};

// The built-in system solved as SolveEquationSystem solves it, observed as
// SolveLoop describes; returns the deciding flag of the fault that ended it,
// or 0.  After a fault the unit is reset to its start-up state.  Raises only
// what `observe` raises.
template <class Observer = NoObserver>
std::uint16_t SolveReporting(Extended* x, int maxIterations, Extended eps, int& iterations, SolveStatus& status,
                             Observer observe = {}) {
  ReportingIteration iteration{eps};
  SolveLoop(
      MaxEquations, x, maxIterations, iterations, status,
      [&iteration](const Extended* from, Extended* next) noexcept { return iteration(from, next); }, observe);
  if (iteration.fault) ResetAfterFault();
  return iteration.fault;
}

}  // namespace newton3::detail
