// The solve subcommand's output, and the pieces the verify subcommand shares.
#pragma once

#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "command/compute_command.h"

namespace newton3::cli {

// The first failure to write to the streams of one run, kept as an errno.
class WriteFailure {
 public:
  // Notes errno (EIO if it is 0) unless a failure is noted already.
  void Note();
  // Writes `line` and LF; a short write is noted.
  void WriteLine(std::FILE* stream, std::string line);
  // Flushes each stream given; returns the first failure of the run, or no
  // error.
  std::error_code Flush(std::initializer_list<std::FILE*> streams);

 private:
  int errno_ = 0;
};

// The solve of the compute command, with one line per completed iteration
// written to `trace` if given: k TAB x1 TAB x2 TAB x3 TAB largest relative
// change, the numbers as the result box writes them.  Raises what Compute
// raises.
ComputeResult ComputeWithTrace(const SolverArguments& arguments, std::FILE* trace, WriteFailure& failure);

// Writes the result-box lines of one compute command to `out`, each ending in
// LF, after the trace (see ComputeWithTrace).  Raises what the compute command
// raises, having written no result line.  Returns the first failure to write
// to either stream, or no error; both are flushed.
std::error_code RunSolve(const ComputeInputs& inputs, std::FILE* out, std::FILE* trace);

}  // namespace newton3::cli
