// Costs of the numerical core.  The one figure to watch is the ratio of
// NewtonIteration/shared to NewtonIteration/floor: a checked, bit-exact
// iteration against the same arithmetic with no checks at all.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/elementary.h"
#include "core/equation_system.h"
#include "core/solver.h"
#include "core_floor.h"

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

void SetDefaults() {
  ResetArithmeticUnit();
  a = 5;
  b = 2;
  c = 1;
}

void SolveDefaults(benchmark::State& state, bool shared) {
  SetDefaults();
  const Extended eps = ExtPow(10, -15);
  const long before = allocations.load();
  for (auto _ : state) {
    Extended x[3] = {1, 1, 1};
    int iterations;
    SolveStatus status;
    if (shared) SolveEquationSystem(x, 100, eps, iterations, status);
    else SolveNonlinearSystem(3, x, EquationValue, JacobianRow, 100, eps, iterations, status);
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
      case 0: bench::FloorIteration(kPoint, a, b, c, x); break;
      case 1: SolveEquationSystem(x, 1, 1e-15L, iterations, status); break;
      default: SolveNonlinearSystem(3, x, EquationValue, JacobianRow, 1, 1e-15L, iterations, status);
    }
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK_CAPTURE(NewtonIteration, floor, 0);
BENCHMARK_CAPTURE(NewtonIteration, shared, 1);
BENCHMARK_CAPTURE(NewtonIteration, callbacks, 2);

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
