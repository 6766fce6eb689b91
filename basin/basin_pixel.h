// One pixel of a basin map: its start point, and what became of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "basin/basin_grid.h"
#include "core/equation_parameters.h"
#include "core/extended.h"
#include "core/solver.h"

namespace newton3::basin {

// What one start point came to.  The order is that of the legend.
enum class PixelOutcome : std::uint8_t { Converged, Singular, Limit, ZeroDivide, Overflow, Invalid };
inline constexpr int OutcomeCount = 6;
// As the TSV names them, indexed by PixelOutcome.
inline constexpr std::string_view OutcomeNames[OutcomeCount] = {
    "converged", "singular", "limit", "zero-divide", "overflow", "invalid"};

// A pixel as a map keeps it.  Kept small: a 1000 x 1000 map holds a million of them.
struct Pixel {
  std::int32_t iterations;
  std::uint32_t root;  // converged: the root's index in BasinMap::roots, or by a value rule its level
  PixelOutcome outcome;
  std::uint8_t worker;  // only while the map is computed
  bool solved;          // only while the map is computed
};

// A fault decides, whatever the status; then the status.  BadArguments,
// which a grid's limit of at least 1 rules out, counts as the limit.
PixelOutcome OutcomeOf(SolveFault fault, SolveStatus status);

// The point of pixel (i, j): the centre of its cell, in extended
// arithmetic with each operation rounded in this order,
//   across: lo + (hi - lo) * ((2i + 1) / (2W))
//   down:   hi - (hi - lo) * ((2j + 1) / (2H))
// and every other quantity at the grid's value: the start point `x` and
// the parameters.  Needs the unit in its start-up state.
void PixelPoint(const BasinGrid& grid, std::int32_t i, std::int32_t j, Extended (&x)[3],
                EquationParameters& parameters);
// The start point alone.
void StartPoint(const BasinGrid& grid, std::int32_t i, std::int32_t j, Extended (&x)[3]);
// The parameters alone.
EquationParameters PixelParameters(const BasinGrid& grid, std::int32_t i, std::int32_t j);

// Makes this thread's equation parameters a, b, c the grid's until they are
// set again, for a thread that solves nothing else.  The engine sets them
// only for the span of its solves instead (ScopedParameters).
void UseGridParameters(const BasinGrid& grid);

// x1 TAB x2 TAB x3 as the result box writes them: how a map names a root.
// Raises std::bad_alloc.
std::string RootTexts(const Extended (&x)[3]);

// RootTexts of the root that pixel (i, j), converged, reaches: solved again,
// to the very bits of the first solve, for a map that keeps no roots' texts
// (a value rule's).  Needs the unit in its start-up state.  Raises
// std::bad_alloc.
std::string SolvedRootTexts(const BasinGrid& grid, std::int32_t i, std::int32_t j);

// The solver's eps for the grid's places.  Needs the unit in its start-up
// state.
Extended GridTolerance(const BasinGrid& grid);

struct PixelSolve {
  PixelOutcome outcome;
  std::int32_t iterations;  // as the solver counts them, also for a fault
  Extended x[3];            // the last iterate: the root, when converged
};

// Solves from pixel (i, j)'s start point with `eps` (GridTolerance) and the
// pixel's parameters, which it sets through `scope` when the grid varies
// them; otherwise the scope's must be the grid's (grid.Parameters()).
// Raises nothing.
PixelSolve SolvePixel(const BasinGrid& grid, Extended eps, ScopedParameters& scope, std::int32_t i,
                      std::int32_t j) noexcept;

}  // namespace newton3::basin
