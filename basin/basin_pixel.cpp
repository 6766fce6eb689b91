#include "basin/basin_pixel.h"

#include "command/compute_command.h"
#include "core/equation_system.h"

namespace newton3::basin {
namespace {

// Plain long double: x87 arithmetic, rounded as the unit's control word says.
Extended CellFraction(std::int32_t index, std::int32_t count) {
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

void StartPoint(const BasinGrid& grid, std::int32_t i, std::int32_t j, Extended (&x)[3]) {
  const GridAxis& across = grid.across;
  const GridAxis& down = grid.down;
  x[grid.fixed.coordinate] = grid.fixed.value;
  x[across.coordinate] = across.lo + (across.hi - across.lo) * CellFraction(i, grid.width);
  x[down.coordinate] = down.hi - (down.hi - down.lo) * CellFraction(j, grid.height);
}

void UseGridParameters(const BasinGrid& grid) {
  a = grid.a;
  b = grid.b;
  c = grid.c;
}

Extended GridTolerance(const BasinGrid& grid) { return ToleranceOfPlaces(grid.places); }

PixelSolve SolvePixel(const BasinGrid& grid, Extended eps, std::int32_t i, std::int32_t j) noexcept {
  PixelSolve solve{PixelOutcome::Converged, 0, {}};
  StartPoint(grid, i, j, solve.x);
  SolveStatus status = SolveStatus::Converged;
  const SolveFault fault = TrySolveEquationSystem(solve.x, grid.maxIterations, eps, solve.iterations, status);
  solve.outcome = OutcomeOf(fault, status);
  return solve;
}

}  // namespace newton3::basin
