// A basin map: a grid of start points over two of the three coordinates, the
// third fixed, each solved by the built-in system, and what became of each.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/extended.h"
#include "core/solver.h"

namespace newton3::cli {

// One coordinate varied over [lo, hi] (lo < hi); coordinate 0 is x1.
struct MapAxis {
  int coordinate;
  Extended lo, hi;
};

struct BasinMap {
  Extended a, b, c;
  std::int32_t maxIterations;  // at least 1
  Extended eps;
  MapAxis across, down;  // i from the left, j from the top
  int fixedCoordinate;
  Extended fixedValue;
  std::int32_t width, height;  // at least 1
};

// What one start point came to.  The order is that of the legend.
enum class PixelOutcome : std::uint8_t { Converged, Singular, Limit, ZeroDivide, Overflow, Invalid };
inline constexpr int OutcomeCount = 6;
// As the TSV names them, indexed by PixelOutcome.
inline constexpr std::string_view OutcomeNames[OutcomeCount] = {
    "converged", "singular", "limit", "zero-divide", "overflow", "invalid"};

// A fault decides, whatever the status; then the status.  BadArguments,
// which a map's limit of at least 1 rules out, counts as the limit.
PixelOutcome OutcomeOf(SolveFault fault, SolveStatus status);

// The start point of pixel (i, j): the centre of its cell, in extended
// arithmetic with each operation rounded in this order,
//   across: lo + (hi - lo) * ((2i + 1) / (2W))
//   down:   hi - (hi - lo) * ((2j + 1) / (2H))
// and the fixed coordinate's value.  Needs the unit in its start-up state.
void StartPoint(const BasinMap& map, std::int32_t i, std::int32_t j, Extended (&x)[3]);

// Makes this thread's equation parameters a, b, c the map's.
void UseMapParameters(const BasinMap& map);

struct PixelSolve {
  PixelOutcome outcome;
  std::int32_t iterations;  // as the solver counts them, also for a fault
  Extended x[3];            // the last iterate: the root, when converged
};

// Solves from pixel (i, j)'s start point; the thread's parameters must be
// the map's.  Raises nothing.
PixelSolve SolvePixel(const BasinMap& map, std::int32_t i, std::int32_t j) noexcept;

}  // namespace newton3::cli
