// What a map's legend and proofs need of it, gathered as its pixels go by
// row by row, so that they need not all be held: the roots numbered by
// their first pixel, each root's first pixel, and the pixels of each outcome.
// A map of a value rule numbers no roots: its tally holds the counts alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "basin/basin_map.h"
#include "basin/colour_rule.h"
#include "basin/first_met_numbers.h"

namespace newton3::basin {

// Pixel (i, j) of a grid.
struct PixelPlace {
  std::int32_t i, j;
};

// Each root's first pixel in a map held whole, in the order of the roots.
// Raises std::bad_alloc.
std::vector<PixelPlace> FirstPixelsOf(const BasinMap& map);

class MapTally {
 public:
  // Numbers the roots of a map coloured by `rule` if it does (NumbersRoots).
  MapTally(std::int32_t width, RowBand rows, ColourRule rule)
      : summary_{width, rows, {}, {}, {}}, numbersRoots_(basin::NumbersRoots(rule)) {}

  bool NumbersRoots() const { return numbersRoots_; }

  // The number of the root whose texts are `texts`, met at (i, j), and
  // whether it is met here first (then numbered as the next root).  Raises
  // only std::bad_alloc.
  std::pair<std::uint32_t, bool> RootOf(std::string_view texts, PixelPlace at);

  // Counts a pixel whose root, if converged and the tally numbers roots,
  // RootOf numbered.
  void Count(const Pixel& pixel) {
    ++summary_.counts[static_cast<std::size_t>(pixel.outcome)];
    if (pixel.outcome == PixelOutcome::Converged && numbersRoots_) ++summary_.roots[pixel.root].pixels;
  }

  // The map without its pixels: what the legend is written from.
  const BasinMap& Summary() const { return summary_; }
  const std::vector<PixelPlace>& FirstPixels() const { return firstPixels_; }

 private:
  BasinMap summary_;
  FirstMetNumbers numbers_;
  std::vector<PixelPlace> firstPixels_;  // by root
  bool numbersRoots_;
};

}  // namespace newton3::basin
