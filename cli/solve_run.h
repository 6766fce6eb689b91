// The solve subcommand's output.
#pragma once

#include <cstdio>
#include <system_error>

#include "command/compute_command.h"

namespace newton3::cli {

// Writes the result-box lines of one compute command to `out`, each ending in
// LF.  With `trace` given, first writes there one line per completed
// iteration: k TAB x1 TAB x2 TAB x3 TAB largest relative change, the numbers
// as the result box writes them; the lines on `out` stay the same.  Raises
// what the compute command raises, having written no result line.  Returns
// the first failure to write to either stream, or no error; both are
// flushed.
std::error_code RunSolve(const ComputeInputs& inputs, std::FILE* out, std::FILE* trace);

}  // namespace newton3::cli
