/*
 * Places a pixel's start point in its cell, runs the solver from there and folds the solver's
 * fault and status into one outcome. SolvePixel hands no parameters to the solver, so
 * UseMapParameters has to run on the same thread before it.
 */
#include "cli/basin_map.h"

#include "core/equation_system.h"

namespace newton3::cli {
namespace {

// Plain long double: x87 arithmetic, rounded as the unit's control word says.
Extended CellFraction(std::int32_t index, std::int32_t count) {
  // Widened before doubling, so that a large index cannot overflow 32 bits. With count 4, index 0
  // gives 1/8 and index 3 gives 7/8: the ends 0 and 1 are not reached.
  const Extended twiceIndexPlusOne = 2 * static_cast<Extended>(index) + 1;
  const Extended twiceCount = 2 * static_cast<Extended>(count);
  return twiceIndexPlusOne / twiceCount;
}

}  // namespace

PixelOutcome OutcomeOf(SolveFault fault, SolveStatus status) {
  switch (fault) {
    case SolveFault::InvalidOperation: return PixelOutcome::Invalid;
    case SolveFault::ZeroDivide: return PixelOutcome::ZeroDivide;
    case SolveFault::Overflow: return PixelOutcome::Overflow;
    case SolveFault::None: break;
  }
  switch (status) {
    case SolveStatus::Converged: return PixelOutcome::Converged;
    case SolveStatus::SingularMatrix: return PixelOutcome::Singular;
    case SolveStatus::IterationLimit:
    case SolveStatus::BadArguments: break;
  }
  return PixelOutcome::Limit;
}

void StartPoint(const BasinMap& map, std::int32_t i, std::int32_t j, Extended (&x)[3]) {
  const MapAxis& across = map.across;
  const MapAxis& down = map.down;
  x[map.fixedCoordinate] = map.fixedValue;
  x[across.coordinate] = across.lo + (across.hi - across.lo) * CellFraction(i, map.width);
  // Counts down from hi, as row 0 is the top: over [0, 8] with 4 rows, row 0 gets 8 - 8 * 1/8 = 7.
  x[down.coordinate] = down.hi - (down.hi - down.lo) * CellFraction(j, map.height);
}

void UseMapParameters(const BasinMap& map) {
  a = map.a;
  b = map.b;
  c = map.c;
}

PixelSolve SolvePixel(const BasinMap& map, std::int32_t i, std::int32_t j) noexcept {
  PixelSolve solve{PixelOutcome::Converged, 0, {}};
  StartPoint(map, i, j, solve.x);
  SolveStatus status = SolveStatus::Converged;
  const SolveFault fault =
      TrySolveEquationSystem(solve.x, map.maxIterations, map.eps, solve.iterations, status);
  solve.outcome = OutcomeOf(fault, status);
  return solve;
}

}  // namespace newton3::cli
