// What the proof adds to a solve: solve alone, and solve then the proof next
// to its last iterate, as `verify` runs them (target: at most 1 ms more), and
// without the refinement, as basin's legend proves its roots.  An iterate two
// steps short of the root is proven only by refining it; one far from any
// root is proven by nothing, and must fail fast.
#include <benchmark/benchmark.h>

#include "command/compute_command.h"
#include "core/arithmetic_unit.h"
#include "core/equation_system.h"
#include "verify/root_proof.h"

namespace {

using namespace newton3;

const ComputeInputs Converged{"5", "2", "1", "1", "1", "1", "100", 18};
const ComputeInputs Stopped{"5", "2", "1", "1", "1", "1", "3", 18};
const ComputeInputs TwoStepsShort{"5", "2", "1", "1", "1", "1", "2", 18};
const ComputeInputs Far{"5", "2", "1", "100", "100", "100", "1", 18};

using Prove = verify::ProofAttempt (*)(const verify::SystemParameters&, const Extended (&)[3]);

void Solve(benchmark::State& state, const ComputeInputs& inputs) {
  ResetArithmeticUnit();
  for (auto _ : state) benchmark::DoNotOptimize(Compute(inputs));
}

void SolveAndProve(benchmark::State& state, const ComputeInputs& inputs, Prove prove) {
  ResetArithmeticUnit();
  for (auto _ : state) {
    const ComputeResult result = Compute(inputs);
    const verify::SystemParameters parameters(a, b, c);
    benchmark::DoNotOptimize(prove(parameters, result.x));
  }
}

void SolveAndVerify(benchmark::State& state, const ComputeInputs& inputs) {
  SolveAndProve(state, inputs, verify::ProveRootNearRefined);
}

void SolveAndProveUnrefined(benchmark::State& state, const ComputeInputs& inputs) {
  SolveAndProve(state, inputs, verify::ProveRootNear);
}

BENCHMARK_CAPTURE(Solve, converged, Converged);
BENCHMARK_CAPTURE(SolveAndVerify, converged, Converged);
BENCHMARK_CAPTURE(Solve, stopped_by_the_limit, Stopped);
BENCHMARK_CAPTURE(SolveAndVerify, stopped_by_the_limit, Stopped);
BENCHMARK_CAPTURE(SolveAndProveUnrefined, two_steps_short, TwoStepsShort);
BENCHMARK_CAPTURE(SolveAndVerify, two_steps_short, TwoStepsShort);
BENCHMARK_CAPTURE(SolveAndProveUnrefined, far_from_any_root, Far);
BENCHMARK_CAPTURE(SolveAndVerify, far_from_any_root, Far);

}  // namespace
