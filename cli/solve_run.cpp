#include "cli/solve_run.h"

#include <cerrno>
#include <string>

#include "cli/traced_compute.h"
#include "command/trace_line.h"

namespace newton3::cli {

std::error_code RunSolve(const ComputeInputs& inputs, std::FILE* out, std::FILE* trace) {
  int writeError = 0;  // errno of the first failure
  const auto noteFailure = [&] {
    if (writeError == 0) writeError = errno != 0 ? errno : EIO;
  };
  const auto writeLine = [&](std::FILE* stream, std::string& line) {
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), stream) != line.size()) noteFailure();
  };

  std::string line;
  const auto writeIteration = [&](int k, const Extended (&x)[3], Extended change) {
    line = TraceLine(k, x, change);
    writeLine(trace, line);
  };
  const ComputeResult result = trace ? ComputeTraced(inputs, writeIteration) : Compute(inputs);
  for (std::string& resultLine : ResultLines(result)) writeLine(out, resultLine);

  for (std::FILE* stream : {trace, out}) {
    if (!stream) continue;
    errno = 0;  // an error flag set without a failure seen here still fails
    if (std::fflush(stream) != 0 || std::ferror(stream)) noteFailure();
  }
  return {writeError, std::generic_category()};
}

}  // namespace newton3::cli
