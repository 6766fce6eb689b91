/*
 * Solves the system and writes its lines, gathering write errors instead of stopping at them.
 * RunSolve converts the texts, solves with or without a trace, and only then formats the result,
 * so an exception comes before any result line. One WriteFailure passes through all the writes,
 * and its final Flush reports the first error.
 */
#include "cli/solve_run.h"

#include <cerrno>

#include "cli/traced_compute.h"
#include "command/trace_line.h"

namespace newton3::cli {

void WriteFailure::Note() {
  if (errno_ == 0) errno_ = errno != 0 ? errno : EIO;
}

void WriteFailure::WriteLine(std::FILE* stream, std::string line) {
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), stream) != line.size()) Note();
}

std::error_code WriteFailure::Flush(std::initializer_list<std::FILE*> streams) {
  for (std::FILE* stream : streams) {
    if (!stream) continue;
    errno = 0;  // an error flag set without a failure seen here still fails
    // ferror stays set after an earlier failed write, so the stream is reported even when this
    // fflush succeeds.
    if (std::fflush(stream) != 0 || std::ferror(stream)) Note();
  }
  return {errno_, std::generic_category()};
}

ComputeResult ComputeWithTrace(const SolverArguments& arguments, std::FILE* trace, WriteFailure& failure) {
  if (!trace) return Compute(arguments);
  const auto writeIteration = [&](int k, const Extended (&x)[3], Extended change) {
    failure.WriteLine(trace, TraceLine(k, x, change));
  };
  return ComputeTraced(arguments, writeIteration);
}

std::error_code RunSolve(const ComputeInputs& inputs, std::FILE* out, std::FILE* trace) {
  WriteFailure failure;
  const ComputeResult result = ComputeWithTrace(ConvertInputs(inputs), trace, failure);
  for (std::string& resultLine : ResultLines(result)) failure.WriteLine(out, std::move(resultLine));
  return failure.Flush({trace, out});
}

}  // namespace newton3::cli
