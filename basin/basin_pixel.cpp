/*
 * Takes one pixel from its place in the grid to its outcome. PixelPoint turns the indices into a
 * start point and parameters, SolvePixel runs the solver on them, and OutcomeOf folds the solver's
 * fault and status into one value. The remaining functions give parts of this on their own, or
 * write a root as text.
 */
#include "basin/basin_pixel.h"

#include "command/compute_command.h"
#include "command/number_text.h"
#include "core/equation_system.h"

namespace newton3::basin {
namespace {

// Plain long double: x87 arithmetic, rounded as the unit's control word says.
Extended CellFraction(std::int32_t index, std::int32_t count) {
  // The centre of cell `index` as a fraction of the range: of 4 cells, the first gives 1/8 and the
  // last 7/8, so the range's ends are never hit. Converting before doubling avoids integer
  // overflow.
  const Extended twiceIndexPlusOne = 2 * static_cast<Extended>(index) + 1;
  const Extended twiceCount = 2 * static_cast<Extended>(count);
  return twiceIndexPlusOne / twiceCount;
}

}  // namespace

// An arithmetic fault takes precedence over the status, which is looked at only when there is
// none.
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

void PixelPoint(const BasinGrid& grid, std::int32_t i, std::int32_t j, Extended (&x)[3],
                EquationParameters& parameters) {
  const GridAxis& across = grid.across;
  const GridAxis& down = grid.down;
  // In the order of QuantityNames, so that an axis's index picks its target. The fixed values are
  // written first and the two varied ones over them. With 4 cells over 0 to 8, across index 1
  // gives 3, while down index 0 gives 7, as rows run from the high end.
  Extended* const quantities[QuantityCount] = {&x[0], &x[1], &x[2], &parameters.a, &parameters.b, &parameters.c};
  for (int k = 0; k < 3; ++k) x[k] = grid.x[k];
  parameters = grid.Parameters();
  *quantities[across.coordinate] = across.lo + (across.hi - across.lo) * CellFraction(i, grid.width);
  *quantities[down.coordinate] = down.hi - (down.hi - down.lo) * CellFraction(j, grid.height);
}

void StartPoint(const BasinGrid& grid, std::int32_t i, std::int32_t j, Extended (&x)[3]) {
  EquationParameters parameters;
  PixelPoint(grid, i, j, x, parameters);
}

EquationParameters PixelParameters(const BasinGrid& grid, std::int32_t i, std::int32_t j) {
  EquationParameters parameters;
  Extended x[3];
  PixelPoint(grid, i, j, x, parameters);
  return parameters;
}

void UseGridParameters(const BasinGrid& grid) {
  a = grid.a;
  b = grid.b;
  c = grid.c;
}

std::string RootTexts(const Extended (&x)[3]) {
  std::string texts;
  for (int k = 0; k < 3; ++k) {
    if (k) texts += '\t';
    texts += ExtendedToGeneralText(x[k]);
  }
  return texts;
}

// Solves the pixel afresh, so it needs no map or root table; the texts are a root's only if the
// pixel converges.
std::string SolvedRootTexts(const BasinGrid& grid, std::int32_t i, std::int32_t j) {
  ScopedParameters scope(grid.Parameters());
  const PixelSolve solve = SolvePixel(grid, GridTolerance(grid), scope, i, j);
  return RootTexts(solve.x);
}

Extended GridTolerance(const BasinGrid& grid) { return ToleranceOfPlaces(grid.places); }

PixelSolve SolvePixel(const BasinGrid& grid, Extended eps, ScopedParameters& scope, std::int32_t i,
                      std::int32_t j) noexcept {
  PixelSolve solve{PixelOutcome::Converged, 0, {}};
  EquationParameters parameters;
  PixelPoint(grid, i, j, solve.x, parameters);
  // On a start-point plane nothing is set here: the pixels share the parameters that the caller's
  // scope was made with.
  if (grid.VariesParameters()) scope.Set(parameters);
  SolveStatus status = SolveStatus::Converged;
  const SolveFault fault = TrySolveEquationSystem(solve.x, grid.maxIterations, eps, solve.iterations, status);
  solve.outcome = OutcomeOf(fault, status);
  return solve;
}

}  // namespace newton3::basin
