// Shared by the tests of the basin map: a grid that meets every outcome, and
// a map written as text to compare.
#pragma once

#include <string>

#include "basin/basin_map.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"

namespace newton3::basin::testing {

// The default problem over a wide range: several roots, faults and limits.
inline BasinGrid WideGrid() {
  ResetArithmeticUnit();
  DecimalSeparatorChar = '.';
  return {5, 2, 1, {0, -2, 6}, {1, -1, 3}, {0, 0, 1}, 40, 30, 100, 18};
}

inline std::string PixelText(const Pixel& pixel) {
  return std::to_string(pixel.iterations) + " " + std::string(OutcomeNames[static_cast<int>(pixel.outcome)]) +
         (pixel.outcome == PixelOutcome::Converged ? " root " + std::to_string(pixel.root) : "");
}

// The roots, their pixels and the count of each outcome: what the legend tells.
inline std::string RootsText(const BasinMap& map) {
  std::string text;
  for (const BasinRoot& root : map.roots) text += root.texts + " " + std::to_string(root.pixels) + "\n";
  for (const std::uint64_t count : map.counts) text += std::to_string(count) + " ";
  return text;
}

}  // namespace newton3::basin::testing
