// Costs of the numerical core.  The figures to watch are the ratios of the
// Ratio/* rows: each times a checked, bit-exact workload against the floor
// (core_floor.h) running the very iterations that workload ran, the faulting
// ones included, interleaved in the same run; the ratio is total time over
// total time.  Targets:
//   Ratio/SolveEquationSystem_default_problem   at most 1.15
//   Ratio/SolveEquationSystem_faulting_grid     at most 1.25
//   Ratio/TrySolveEquationSystem_basin_points   at most 1.2
// The GslNewton rows put GSL's Newton solver in double precision, given the
// same iterations, on the same scale.
// Run with repetitions on a shared machine and read the medians, e.g.
//   newton3_bench_core --benchmark_filter=Ratio --benchmark_repetitions=9
//                      --benchmark_report_aggregates_only=true
#include <alloca.h>
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>
#include <random>
#include <vector>

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/elementary.h"
#include "core/equation_system.h"
#include "core/exceptions.h"
#include "core/solver.h"
#include "core_floor.h"
#include "gsl_newton.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The allocation count of a solve must read 0.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace newton3 {
namespace {

// Where the iteration is measured: near the root, so that both powers take
// the logarithm path as they do in every iteration but the first.
constexpr Extended kPoint[3] = {1.7L, 0.88L, 0.72L};
constexpr int kMaxIterations = 100;

void SetDefaults() {
  ResetArithmeticUnit();
  a = 5;
  b = 2;
  c = 1;
}

// The window's accuracy, 18 places.
Extended DefaultEps() { return ExtPow(10, -18); }

void SolveDefaults(benchmark::State& state, bool shared) {
  SetDefaults();
  const Extended eps = DefaultEps();
  const long before = allocations.load();
  for (auto _ : state) {
    Extended x[3] = {1, 1, 1};
    int iterations;
    SolveStatus status;
    if (shared) SolveEquationSystem(x, kMaxIterations, eps, iterations, status);
    else SolveNonlinearSystem(3, x, EquationValue, JacobianRow, kMaxIterations, eps, iterations, status);
    benchmark::DoNotOptimize(x);
  }
  state.counters["allocations/solve"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(SolveDefaults, shared, true);
BENCHMARK_CAPTURE(SolveDefaults, callbacks, false);

void NewtonIteration(benchmark::State& state, int path) {
  SetDefaults();
  for (auto _ : state) {
    Extended x[3] = {kPoint[0], kPoint[1], kPoint[2]};
    int iterations;
    SolveStatus status;
    switch (path) {
      case 0: bench::FloorIteration(kPoint, a, b, c, 1e-15L, x); break;
      case 1: SolveEquationSystem(x, 1, 1e-15L, iterations, status); break;
      default: SolveNonlinearSystem(3, x, EquationValue, JacobianRow, 1, 1e-15L, iterations, status);
    }
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK_CAPTURE(NewtonIteration, floor, 0);
BENCHMARK_CAPTURE(NewtonIteration, shared, 1);
BENCHMARK_CAPTURE(NewtonIteration, callbacks, 2);

// ---- Ratios to the floor ----

struct Problem {
  Extended a, b, c;
  Extended x[3];
};

using Point = std::array<Extended, 3>;

// A workload and, for the floor, the point each of its iterations started
// from (its faulting iteration included).
struct Workload {
  explicit Workload(Extended tolerance) : eps(tolerance) {}
  std::vector<Problem> problems;
  std::vector<std::vector<Point>> starts;
  Extended eps;
  long iterations = 0;  // of the whole workload
  long faulted = 0;     // problems
};

void UseParameters(const Problem& problem) {
  a = problem.a;
  b = problem.b;
  c = problem.c;
}

// The iterations of a solve, one at a time through the solver itself.
std::vector<Point> IterationStarts(const Problem& problem, Extended eps, bool* faulted) {
  ResetArithmeticUnit();
  UseParameters(problem);
  std::vector<Point> starts;
  Extended x[3] = {problem.x[0], problem.x[1], problem.x[2]};
  *faulted = false;
  for (int k = 0; k < kMaxIterations; ++k) {
    starts.push_back({x[0], x[1], x[2]});
    int iterations;
    SolveStatus status;
    try {
      SolveEquationSystem(x, 1, eps, iterations, status);
    } catch (const EMathError&) {
      *faulted = true;
      break;
    }
    if (status != SolveStatus::IterationLimit) break;
  }
  return starts;
}

void Add(Workload& workload, const Problem& problem) {
  bool faulted;
  workload.problems.push_back(problem);
  workload.starts.push_back(IterationStarts(problem, workload.eps, &faulted));
  workload.iterations += static_cast<long>(workload.starts.back().size());
  workload.faulted += faulted;
}

Workload DefaultProblem() {
  Workload workload(DefaultEps());
  Add(workload, Problem{5, 2, 1, {1, 1, 1}});
  return workload;
}

// 1000 parameter sets and start points around the defaults, 100 of which
// fault (a fixed seed; drawn until both kinds are complete).
Workload FaultingGrid() {
  Workload workload(DefaultEps());
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> parameter(0.25, 6), start(0.1, 3);
  const auto draw = [&](auto& distribution) { return static_cast<Extended>(distribution(random)); };
  int wanted[2] = {900, 100};  // not faulting, faulting
  while (wanted[0] + wanted[1] > 0) {
    const Problem problem{draw(parameter), draw(parameter), draw(parameter),
                          {draw(start), draw(start), draw(start)}};
    Workload one(workload.eps);
    Add(one, problem);
    if (wanted[one.faulted] == 0) continue;
    --wanted[one.faulted];
    Add(workload, problem);
  }
  return workload;
}

// A 50 x 50 grid over the command-line basin benchmark's large map:
// x1 and x3 in (0, 6), x2 = 0.15, the default parameters.
Workload BasinPoints() {
  Workload workload(DefaultEps());
  constexpr int kSide = 50;
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) {
      const Extended x1 = 6 * (i + 0.5L) / kSide, x3 = 6 * (j + 0.5L) / kSide;
      Add(workload, Problem{5, 2, 1, {x1, 0.15L, x3}});
    }
  return workload;
}

// The checked solves of a workload, through one entry; or GSL's.
enum class Entry { Raising, Reporting, Gsl };

void RunChecked(const Workload& workload, Entry entry) {
  for (const Problem& problem : workload.problems) {
    UseParameters(problem);
    Extended x[3] = {problem.x[0], problem.x[1], problem.x[2]};
    int iterations;
    SolveStatus status;
    if (entry == Entry::Reporting) {
      benchmark::DoNotOptimize(TrySolveEquationSystem(x, kMaxIterations, workload.eps, iterations, status));
    } else {
      try {
        SolveEquationSystem(x, kMaxIterations, workload.eps, iterations, status);
      } catch (const EMathError&) {
      }
    }
    benchmark::DoNotOptimize(x);
  }
}

// Each problem from its start point, for as many iterations as the checked
// solve ran.
void RunGsl(const Workload& workload, bench::GslNewton& gsl) {
  for (std::size_t p = 0; p < workload.problems.size(); ++p) {
    const Problem& problem = workload.problems[p];
    const double x[3] = {static_cast<double>(problem.x[0]), static_cast<double>(problem.x[1]),
                         static_cast<double>(problem.x[2])};
    benchmark::DoNotOptimize(gsl.Run(x, static_cast<double>(problem.a), static_cast<double>(problem.b),
                                     static_cast<double>(problem.c), static_cast<int>(workload.starts[p].size())));
  }
}

void RunFloor(const Workload& workload) {
  for (std::size_t p = 0; p < workload.problems.size(); ++p) {
    const Problem& problem = workload.problems[p];
    for (const Point& start : workload.starts[p]) {
      Extended next[3];
      benchmark::DoNotOptimize(
          bench::FloorIteration(start.data(), problem.a, problem.b, problem.c, workload.eps, next));
      benchmark::DoNotOptimize(next);
    }
  }
}

// This thread's processor time: the machine is shared, and other work would
// show in elapsed time.
double ThreadNanoseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Repeats of a workload per timed pass, for passes of a millisecond or more.
int Repeats(const Workload& workload) { return workload.iterations >= 3000 ? 1 : static_cast<int>(3000 / workload.iterations); }

// Runs `turn` from a stack lowered by `shift` bytes.  Where the solver's
// locals fall relative to the workload's data decides how often a load
// aliases an earlier store 4 KiB away, which the processor then waits for:
// the same binary measures some ten per cent apart under two environments of
// different sizes.  Each round takes another shift, so that the ratios
// average over them.
template <class Turn>
[[gnu::noinline]] void FromShiftedStack(std::size_t shift, const Turn& turn) {
  void* pad = alloca(shift);
  benchmark::DoNotOptimize(pad);
  turn();
}

void Ratio(benchmark::State& state, Workload (*make)(), Entry entry) {
  const Workload workload = make();
  bench::GslNewton gsl;
  const int repeats = Repeats(workload);
  double checked = 0, floor = 0;  // ns
  bool checkedFirst = true;
  std::size_t round = 0;
  for (auto _ : state) {
    // Interleaved, in alternating order, so that the machine's other work
    // falls on both alike; both from the same stack, 16 bytes apart from one
    // round to the next over 4 KiB.
    const std::size_t shift = 16 * (round++ * 37 % 256);
    for (int turn = 0; turn < 2; ++turn) {
      const bool runChecked = (turn == 0) == checkedFirst;
      FromShiftedStack(shift, [&] {
        ResetArithmeticUnit();
        const double start = ThreadNanoseconds();
        for (int r = 0; r < repeats; ++r) {
          if (!runChecked) RunFloor(workload);
          else if (entry == Entry::Gsl) RunGsl(workload, gsl);
          else RunChecked(workload, entry);
        }
        (runChecked ? checked : floor) += ThreadNanoseconds() - start;
      });
    }
    checkedFirst = !checkedFirst;
  }
  const double count = static_cast<double>(state.iterations()) * repeats * static_cast<double>(workload.iterations);
  const double checkedNs = checked / count, floorNs = floor / count;
  state.counters["ns/iteration"] = checkedNs;
  state.counters["floor_ns/iteration"] = floorNs;
  state.counters["ratio"] = checkedNs / floorNs;
  state.counters["iterations"] = static_cast<double>(workload.iterations);
  state.counters["faulting_sets"] = static_cast<double>(workload.faulted);
}
BENCHMARK_CAPTURE(Ratio, SolveEquationSystem_default_problem, DefaultProblem, Entry::Raising)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ratio, SolveEquationSystem_faulting_grid, FaultingGrid, Entry::Raising)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ratio, TrySolveEquationSystem_basin_points, BasinPoints, Entry::Reporting)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ratio, GslNewton_default_problem, DefaultProblem, Entry::Gsl)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ratio, GslNewton_faulting_grid, FaultingGrid, Entry::Gsl)->Unit(benchmark::kMillisecond);

template <class Operation>
void Elementary(benchmark::State& state, Operation operation) {
  SetDefaults();
  Extended x = 0.7182818284590452354L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(operation(x));
  }
}
BENCHMARK_CAPTURE(Elementary, ExtPow_logarithm, [](Extended x) { return ExtPow(x, -4.25L); });
BENCHMARK_CAPTURE(Elementary, ExtPow_integer, [](Extended x) { return ExtPow(x, 2); });
BENCHMARK_CAPTURE(Elementary, ExtLn, [](Extended x) { return ExtLn(x); });
BENCHMARK_CAPTURE(Elementary, ExtExp, [](Extended x) { return ExtExp(x); });
BENCHMARK_CAPTURE(Elementary, ExtCos, [](Extended x) { return ExtCos(x); });
BENCHMARK_CAPTURE(Elementary, ExtSin, [](Extended x) { return ExtSin(x); });
BENCHMARK_CAPTURE(Elementary, ExtFrac, [](Extended x) { return ExtFrac(x); });
BENCHMARK_CAPTURE(Elementary, Div, [](Extended x) { return Div(1, x); });
BENCHMARK_CAPTURE(Elementary, Mul, [](Extended x) { return Mul(x, x); });

}  // namespace
}  // namespace newton3
