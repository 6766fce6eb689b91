// Costs of the basin map and of solving without exceptions.
//
// Targets (ratios of figures from the same run):
// - Fault/* against Fault/one_iteration_converged: at most 1.2, a faulting
//   solve through TrySolveEquationSystem against a solve that converges in
//   one iteration.
// - per_iteration (seconds) of BasinSweep against SolveEquationSystem, on one core
//   and the same start points: at most 1.2.
// - per_iteration of PlaneSweep/parameters against PlaneSweep/start_points:
//   at most 1.1, setting each pixel's own a, b, c.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "basin/basin_map.h"
#include "command/compute_command.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "core/equation_system.h"
#include "core/exceptions.h"
#include "core/solver.h"

namespace newton3::basin {
namespace {

struct Problem {
  Extended a, b, c;
  Extended x[3];
  SolveFault fault;  // what it must give
};

// The default problem's root, from which one iteration converges.
Extended DefaultRoot(int k) {
  ResetArithmeticUnit();
  a = 5, b = 2, c = 1;
  Extended x[3] = {1, 1, 1};
  int iterations;
  SolveStatus status;
  SolveEquationSystem(x, 100, ToleranceOfPlaces(15), iterations, status);
  return x[k];
}

void Fault(benchmark::State& state, Problem problem) {
  if (problem.x[0] == 0)
    for (int k = 0; k < 3; ++k) problem.x[k] = DefaultRoot(k);
  ResetArithmeticUnit();
  a = problem.a, b = problem.b, c = problem.c;
  const Extended eps = ToleranceOfPlaces(15);
  for (auto _ : state) {
    Extended x[3] = {problem.x[0], problem.x[1], problem.x[2]};
    int iterations = 0;
    SolveStatus status;
    const SolveFault fault = TrySolveEquationSystem(x, 100, eps, iterations, status);
    if (fault != problem.fault || (fault == SolveFault::None && iterations != 1)) {
      state.SkipWithError("not the outcome measured");
      break;
    }
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK_CAPTURE(Fault, one_iteration_converged, Problem{5, 2, 1, {0, 0, 0}, SolveFault::None});
BENCHMARK_CAPTURE(Fault, b_zero, Problem{5, 0, 1, {1, 1, 1}, SolveFault::ZeroDivide});
BENCHMARK_CAPTURE(Fault, ln_negative, Problem{5, 2, 1, {1, -1, 1}, SolveFault::InvalidOperation});

// The default problem where every start point converges: a raising solve
// costs no exception there.
BasinGrid SweptGrid() {
  ResetArithmeticUnit();
  return {5, 2, 1, {0, TextToExtended("1.2"), TextToExtended("2.2")},
          {1, TextToExtended("0.7"), TextToExtended("1.1")}, {0, 0, 1}, 100, 100, 100, 18};
}

void BasinSweep(benchmark::State& state) {
  const BasinGrid grid = SweptGrid();
  std::int64_t iterations = 0;
  for (auto _ : state) {
    const auto sweep = ComputeBasinMap(grid, 1);
    if (sweep.counts[0] != sweep.pixels.size()) {
      state.SkipWithError("a start point did not converge");
      break;
    }
    for (const Pixel& pixel : sweep.pixels) iterations += pixel.iterations;
  }
  state.counters["per_iteration"] = benchmark::Counter(
      static_cast<double>(iterations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The sweep runs on a thread of its own: the time is the process's.
BENCHMARK(BasinSweep)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A start-point plane and a parameter plane of the default problem near its
// root, each pixel stopped by the limit at 3 iterations; per_iteration
// compares them whatever the iterations of each.
void PlaneSweep(benchmark::State& state, bool parameters) {
  BasinGrid grid = SweptGrid();
  grid.maxIterations = 3;
  grid.x[0] = TextToExtended("1.7");
  grid.x[1] = TextToExtended("0.88");
  grid.x[2] = TextToExtended("0.72");
  if (parameters) {
    grid.across = {3, TextToExtended("4.9"), TextToExtended("5.1")};
    grid.down = {5, TextToExtended("0.95"), TextToExtended("1.05")};
  }
  std::int64_t iterations = 0;
  for (auto _ : state) {
    const auto sweep = ComputeBasinMap(grid, 1);
    for (const Pixel& pixel : sweep.pixels) iterations += pixel.iterations;
  }
  state.counters["per_iteration"] = benchmark::Counter(
      static_cast<double>(iterations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(PlaneSweep, start_points, false)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(PlaneSweep, parameters, true)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same start points through either solver entry, without the sweep.
void OnTheSamePoints(benchmark::State& state, bool raising) {
  const BasinGrid map = SweptGrid();
  UseGridParameters(map);
  const Extended eps = GridTolerance(map);
  std::int64_t iterations = 0;
  for (auto _ : state) {
    for (std::int32_t j = 0; j < map.height; ++j)
      for (std::int32_t i = 0; i < map.width; ++i) {
        Extended x[3];
        StartPoint(map, i, j, x);
        int count = 0;
        SolveStatus status;
        if (raising)
          SolveEquationSystem(x, map.maxIterations, eps, count, status);
        else
          benchmark::DoNotOptimize(TrySolveEquationSystem(x, map.maxIterations, eps, count, status));
        benchmark::DoNotOptimize(x);
        iterations += count;
      }
  }
  state.counters["per_iteration"] = benchmark::Counter(
      static_cast<double>(iterations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(OnTheSamePoints, SolveEquationSystem, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(OnTheSamePoints, TrySolveEquationSystem, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace newton3::basin
