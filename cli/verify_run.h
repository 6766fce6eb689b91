// The verify subcommand: the solve subcommand's computation, then a proof of
// a root next to the last iterate.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include "command/compute_command.h"

namespace newton3::cli {

struct VerifyRun {
  std::error_code writeError;          // the first failure to write, if any
  std::optional<std::string> failure;  // why no root was proven, if none was
};

// Writes the trace and the result lines as RunSolve does (the result lines
// only without `tsv`), then tries to prove a root next to the last iterate
// (ProveRootNearRefined), whatever the status, from the start point after
// bad arguments, and writes what the proof shows: one line per component.
// Without `tsv`:
//   x1: ROOT (K of 15 printed digits correct; error at most N ulp;
//   the 30 digits within R of the root)
// and after the three, a line
//   the only root in the box around the last iterate of half-width U1 in
//   x1, U2 in x2, U3 in x3
// or, when the proof needed Newton's steps from the last iterate, a line
// that says so and then the same with "around the root".  With `tsv`:
// x1 TAB printed TAB ROOT TAB R TAB U1 TAB K TAB N.
// ROOT has 30 significant digits and the root lies within R of it (rounded
// up); the half-widths are rounded down.  Without a proof it writes nothing
// more and returns why.
// Raises what the compute command raises, having written no result line.
// Both streams are flushed.
VerifyRun RunVerify(const ComputeInputs& inputs, bool tsv, std::FILE* out, std::FILE* trace);

}  // namespace newton3::cli
