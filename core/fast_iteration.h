// The built-in system's iteration on its fast path, shared by both solver
// entries (reporting_iteration.h).
//
// One test per iteration: the iteration runs with the faults masked, on the
// shared rows (shared_rows.h) and the unrolled elimination (unrolled_step.h),
// and the status flags are read once at its end.  Clear flags mean that no
// operation faulted, and the values are those of the checked arithmetic.
#pragma once

#include <cstdint>

#include "core/extended.h"
#include "core/newton_iteration.h"

namespace newton3::detail {

struct FastOutcome {
  // Moved or Converged: next[0..2] is the new iterate, and nothing faulted.
  // Faulted: `flags` holds the fault flags set, by every operation that the
  // checked iteration runs up to its first fault among others: the iteration
  // ran to its end, or to a pivot test that a NaN failed
  // (unrolled_step.h).  Singular: a pivot test found only zeros; the flags
  // may then come from operations that the checked iteration, stopping at
  // that test, never runs, so only a checked replay can tell.
  StepOutcome outcome;
  std::uint16_t flags;
};

// The fault flags must be clear on entry; they are left as the iteration set
// them.  Defined in a file of its own and never inlined, so that no operation
// of it can move across the caller's flag handling.
FastOutcome FastIteration(const Extended* x, const Extended& eps, Extended* next) noexcept;

}  // namespace newton3::detail
