#include "cli/solve_run.h"

#include <string>

#include "cli/traced_compute.h"
#include "command/number_text.h"

namespace newton3::cli {
namespace {

void WriteLine(std::FILE* stream, std::string& line) {
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stream);
}

}  // namespace

void RunSolve(const ComputeInputs& inputs, std::FILE* out, std::FILE* trace) {
  std::string line;
  const auto writeIteration = [&](int k, const Extended (&x)[3], Extended change) {
    line = IntegerToText(k);
    for (const Extended component : x) {
      line += '\t';
      line += ExtendedToGeneralText(component);
    }
    line += '\t';
    line += ExtendedToGeneralText(change);
    WriteLine(trace, line);
  };
  const ComputeResult result = trace ? ComputeTraced(inputs, writeIteration) : Compute(inputs);
  for (std::string& resultLine : ResultLines(result)) WriteLine(out, resultLine);
}

}  // namespace newton3::cli
