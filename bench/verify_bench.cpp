// What the proof adds to a solve: solve alone, and solve then the proof next
// to its last iterate, as `verify` runs them (target: at most 1 ms more).
#include <benchmark/benchmark.h>

#include "command/compute_command.h"
#include "core/arithmetic_unit.h"
#include "core/equation_system.h"
#include "verify/root_proof.h"

namespace {

using namespace newton3;

const ComputeInputs Converged{"5", "2", "1", "1", "1", "1", "100", 18};
const ComputeInputs Stopped{"5", "2", "1", "1", "1", "1", "3", 18};

void Solve(benchmark::State& state, const ComputeInputs& inputs) {
  ResetArithmeticUnit();
  for (auto _ : state) benchmark::DoNotOptimize(Compute(inputs));
}

void SolveAndVerify(benchmark::State& state, const ComputeInputs& inputs) {
  ResetArithmeticUnit();
  for (auto _ : state) {
    const ComputeResult result = Compute(inputs);
    const verify::SystemParameters parameters(a, b, c);
    benchmark::DoNotOptimize(verify::ProveRootNear(parameters, result.x));
  }
}

BENCHMARK_CAPTURE(Solve, converged, Converged);
BENCHMARK_CAPTURE(SolveAndVerify, converged, Converged);
BENCHMARK_CAPTURE(Solve, stopped_by_the_limit, Stopped);
BENCHMARK_CAPTURE(SolveAndVerify, stopped_by_the_limit, Stopped);

}  // namespace
